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

struct GameSnapshot {
  // The world's own record.
  std::int16_t levelWidth = 0;
  std::int16_t levelHeight = 0;
  std::int16_t playerX = 0;
  std::int16_t playerY = 0;
  std::int16_t playerFacing = 0;
  std::int16_t playerFrame = 0;
  std::int16_t crystalsNeeded = 0;
  bool exitOpened = false;
  std::int16_t levelNumber = 0;
  std::string packPath;
  std::string solutionText;
  std::int32_t score = 0;
  std::int32_t lives = 0;
  GameState gameState = GameState::Playing;
  double magicWallStart = 0;
  double magicWallDuration = 0;
  std::array<std::int16_t, kTileKindCount> animationFrames{};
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
