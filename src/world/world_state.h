#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "world/tile_kind.h"

namespace quarzel {

// Levels are at most 200 x 200 cells, counted from 1. The rules read and write
// neighbours from x - 2 to x + 2 and from y - 2 to y + 3 around a level cell,
// so every array keeps a margin around 0..200 and no neighbour ever falls
// outside it, whatever the level holds.
inline constexpr int kMaxLevelSize = 200;
inline constexpr int kMinLevelWidth = 22;
inline constexpr int kMinLevelHeight = 17;
inline constexpr int kGridLow = -2;
inline constexpr int kGridHigh = kMaxLevelSize + 3;
inline constexpr int kGridSpan = kGridHigh - kGridLow + 1;

// Values of fallingGrid.
inline constexpr std::int16_t kFalling = -1;
inline constexpr std::int16_t kResting = 0;

// One per-cell array of the world, indexed (column, row).
template <typename T>
class CellArray {
 public:
  CellArray() : cells_(static_cast<std::size_t>(kGridSpan) * kGridSpan, T{}) {}

  T& operator()(int x, int y) { return cells_[Index(x, y)]; }
  const T& operator()(int x, int y) const { return cells_[Index(x, y)]; }

  void Fill(T value) { std::fill(cells_.begin(), cells_.end(), value); }

 private:
  static std::size_t Index(int x, int y) {
    assert(x >= kGridLow && x <= kGridHigh && y >= kGridLow && y <= kGridHigh);
    return static_cast<std::size_t>(y - kGridLow) * kGridSpan + static_cast<std::size_t>(x - kGridLow);
  }

  std::vector<T> cells_;
};

struct AnimEntry {
  std::int16_t frame = 0;
  std::int16_t frameCount = 0;
};

enum class GameState : std::int32_t {
  Playing = 0,
  Halted = 1,
  NoLevel = 2,
  PlayerDead = 3,
};

// The way the player looks; the values are those of the world record's field.
enum class Facing : std::int16_t { Left = -1, Right = 0 };

// The single values of the world's record, its texts aside: a search's
// saved position and a tape's snapshot copy them as a whole.
struct WorldScalars {
  std::int16_t levelWidth = 0;
  std::int16_t levelHeight = 0;
  std::int16_t playerX = 0;
  std::int16_t playerY = 0;
  Facing playerFacing = Facing::Right;
  std::int16_t playerFrame = 0;
  std::int16_t crystalsNeeded = 0;
  bool exitOpened = false;
  std::int16_t levelNumber = 0;
  std::int32_t score = 0;
  std::int32_t lives = 0;
  GameState gameState = GameState::Playing;
  double magicWallStart = 0;  // clock reading; 0 when no magic wall is active
  double magicWallDuration = 0;
};

// The frame each kind's animation shows, by cell code: what of the animation
// table changes in play.
using AnimFrames = std::array<std::int16_t, kTileKindCount>;

// The one record of the world. Every rule reads and writes it directly.
struct WorldState : WorldScalars {
  CellArray<TileKind> grid;
  CellArray<std::int16_t> fallingGrid;  // -1 while the object in the cell falls
  CellArray<std::int16_t> enemyDirX;    // -1 left, 0 none, 1 right
  CellArray<std::int16_t> enemyDirY;    // -1 up, 0 none, 1 down

  std::string packPath;      // as given: relative paths name files in the program folder
  std::string solutionText;  // UTF-8

  std::array<AnimEntry, kTileKindCount> animTable{};

  AnimEntry& Anim(TileKind kind) { return animTable[static_cast<std::size_t>(Code(kind))]; }
  const AnimEntry& Anim(TileKind kind) const { return animTable[static_cast<std::size_t>(Code(kind))]; }

  WorldScalars& Scalars() { return *this; }
  const WorldScalars& Scalars() const { return *this; }

  AnimFrames Frames() const {
    AnimFrames frames;
    for (std::size_t i = 0; i < frames.size(); ++i) frames[i] = animTable[i].frame;
    return frames;
  }
  void SetFrames(const AnimFrames& frames) {
    for (std::size_t i = 0; i < frames.size(); ++i) animTable[i].frame = frames[i];
  }

  // The explosion animation shows its last frame: debris may clear and a dead
  // player may restart.
  bool ExplosionOver() const {
    const AnimEntry& e = Anim(TileKind::Explosion);
    return e.frame == e.frameCount - 1;
  }
};

template <typename T>
void SwapValues(T& a, T& b) {
  using std::swap;
  swap(a, b);
}

// Fills every frameCount from the tile table.
void SetFrameCounts(WorldState& world);

}  // namespace quarzel
