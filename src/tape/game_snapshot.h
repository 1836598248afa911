#pragma once

// Everything of a game that lasts from one step of the main loop to the
// next, so that a tape can start at any game's beginning: after start-up, a
// new game, a new pack, or the pass in which the previous game ended.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/game.h"
#include "tape/tape_bytes.h"
#include "world/result.h"

namespace quarzel::tape {

// The world's own record, its single values first.
struct GameSnapshot : WorldScalars {
  std::string packPath;
  std::string solutionText;
  AnimFrames animationFrames{};
  // The per-cell arrays, every cell from (kGridLow, kGridLow) row by row.
  std::vector<std::int16_t> grid;
  std::vector<std::int16_t> falling;
  std::vector<std::int16_t> headingX;
  std::vector<std::int16_t> headingY;

  // The game around it.
  std::int16_t soundState = 0;
  GameState pauseKeptState = GameState::Playing;
  PlayfieldView view;
  TaskStamps stamps;
  std::string caption;
  bool levelLoaded = false;
  std::string unopenablePackReported;
  std::vector<MarkedCell> arrowMarkers;
};

GameSnapshot TakeSnapshot(const Game& game);

// Puts the snapshot into a game whose ports and folders are already set.
void ApplySnapshot(const GameSnapshot& snapshot, Game& game);

void WriteSnapshot(const GameSnapshot& snapshot, std::string& out);

// Reads a snapshot and checks that it is a world the rules can run on, or
// says why it is not.
Result<GameSnapshot> ReadSnapshot(ByteReader& in);

}  // namespace quarzel::tape
