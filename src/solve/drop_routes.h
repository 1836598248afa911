#pragma once

// How far the level's objects are from making crystals: from falling on a
// butterfly, or, for a boulder, from falling through a magic wall. Costs
// count the pushes and the dirt to dig on the way, on the cells as they lie,
// so that a position whose boulder has been pushed a cell nearer scores
// better before anything is won by it.

#include <cstdint>
#include <limits>
#include <vector>

#include "solve/search_world.h"

namespace quarzel::solve {

inline constexpr int kNoRoute = std::numeric_limits<int>::max();

// What the player does next for an object on its way.
enum class RouteStep : std::uint8_t {
  None,      // nothing: it falls or rolls on its own, or has no way
  PushLeft,  // stand right of it and push
  PushRight,
  Dig,  // dig the dirt under it or where it is to be pushed
};

struct ObjectRoute {
  int cost = kNoRoute;
  std::int16_t x = 0;  // the object
  std::int16_t y = 0;
  RouteStep step = RouteStep::None;
  std::int16_t digX = 0;  // the dirt of a Dig
  std::int16_t digY = 0;
  // How many pushes the same way follow one another from here.
  int pushes = 0;
  // How many cells it falls once they are made.
  int drop = 0;
};

// One room of butterflies: the empty cells they can reach.
struct ButterflyRoom {
  int butterflies = 0;
  ObjectRoute best;  // the cheapest object to drop into it
};

struct DropRoutes {
  std::vector<ButterflyRoom> rooms;
  ObjectRoute magicWall;  // the cheapest boulder to feed to a magic wall
};

DropRoutes FindDropRoutes(const WorldState& world);

}  // namespace quarzel::solve
