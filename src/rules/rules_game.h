#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/render_game.h"

namespace quarzel {

// Blast chains (rules/explosions.cpp).
//
// A chain of blasts runs on an explicit stack of these scan states instead of
// the call stack, so that a level packed with enemies cannot overflow it.
struct BlastFrame {
  std::int16_t x = 0;  // the blast's centre
  std::int16_t y = 0;
  bool leavesCrystals = false;  // a butterfly's blast, else a crawler's
  std::uint8_t cell = 0;        // the cell of the 3 x 3 scan being visited, 0..8
  std::uint8_t step = 0;        // how far that cell's visit has come
};

// Each enemy cell starts at most one nested blast per chain, on top of the
// blast that starts it; reserving that once keeps every blast allocation-free.
inline constexpr std::size_t kMaxBlastDepth = static_cast<std::size_t>(kMaxLevelSize) * kMaxLevelSize + 1;

struct BlastStack {
  BlastStack() { frames.reserve(kMaxBlastDepth); }
  std::vector<BlastFrame> frames;
};

// Pass markers.
//
// The cells in which a task's pass wrote its pass markers, so that the pass
// turns back exactly those cells instead of scanning the level once more.
struct MarkedCell {
  std::int16_t x = 0;
  std::int16_t y = 0;
};

// A pass writes each marker into a cell it found Empty, so one per cell of
// the largest level is room enough; reserved once, recording allocates
// nothing.
inline constexpr std::size_t kMaxMarkedCells = static_cast<std::size_t>(kMaxLevelSize) * kMaxLevelSize;

class MarkedCells {
 public:
  MarkedCells() { cells_.reserve(kMaxMarkedCells); }

  void Add(int x, int y) { cells_.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}); }
  const std::vector<MarkedCell>& Cells() const { return cells_; }
  void Clear() { cells_.clear(); }

  // Hands every recorded cell inside the level, as a scan over the level
  // would find it, to `turnBack(cell)`, then forgets them all.
  template <typename TurnBack>
  void TurnBackAll(WorldState& world, TurnBack turnBack) {
    for (const MarkedCell& c : cells_) {
      if (c.x >= 1 && c.x <= world.levelWidth && c.y >= 1 && c.y <= world.levelHeight) turnBack(world.grid(c.x, c.y));
    }
    cells_.clear();
  }

 private:
  std::vector<MarkedCell> cells_;
};

// What killed the player last: the rules report it, the statistics of the
// tapes count it.
enum class DeathCause : int { Boulder, Crystal, Crawler, Butterfly, Explosion, Arrow, Restart };
inline constexpr int kDeathCauseCount = 7;

// The game as the rules see it: everything below, and the scratch space the
// rules keep between their passes.
class RulesGame : public RenderGame {
 public:
  using RenderGame::RenderGame;

  // See "Pass markers" above. Each pass of gravity, enemies and growing walls
  // turns back all its markers before it returns; the arrow pass keeps its
  // own, since a pass that kills the player leaves them for the next one.
  MarkedCells passMarkers;
  MarkedCells arrowMarkers;

  // Blast chains: the scan states of the chain under way (see above).
  BlastStack blasts;
  // What set off the blast chain under way, should it reach the player.
  DeathCause blastCause = DeathCause::Explosion;
  DeathCause lastDeath = DeathCause::Explosion;

 protected:
  ~RulesGame() = default;
};

}  // namespace quarzel
