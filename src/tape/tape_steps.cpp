/*
 * Runs one pass of the game and condenses its world into what a tape can store: a 32-bit hash to
 * compare between steps and the three numbers of a result.
 */
#include "tape/tape_steps.h"

#include "app/game.h"
#include "app/main_loop.h"

namespace quarzel::tape {
namespace {

class Checksum {
 public:
  template <typename T>
  void Add(const T& value) {
    // FNV-1a over the raw bytes, so the width of T and the machine's byte order are part of the
    // hash.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof value; ++i) hash_ = (hash_ ^ bytes[i]) * 16777619u;
  }
  std::uint32_t Value() const { return hash_; }

 private:
  std::uint32_t hash_ = 2166136261u;
};

}  // namespace

double RunLoopPass(Game& game) {
  RunPass(game);
  return NextWakeTime(game);
}

std::uint32_t WorldChecksum(const WorldState& w) {
  Checksum sum;
  // Widening, reordering or adding a field changes the hash of an unchanged world, and checksums
  // already on tapes would no longer match.
  for (const auto value : {w.levelWidth, w.levelHeight, w.playerX, w.playerY, w.crystalsNeeded, w.levelNumber})
    sum.Add(value);
  for (const auto value : {w.score, w.lives, static_cast<std::int32_t>(w.gameState)}) sum.Add(value);
  sum.Add(w.exitOpened);
  for (int y = 1; y <= w.levelHeight; ++y) {
    for (int x = 1; x <= w.levelWidth; ++x) {
      sum.Add(Code(w.grid(x, y)));
      sum.Add(w.fallingGrid(x, y));
    }
  }
  return sum.Value();
}

GameResult ResultOf(const WorldState& world) {
  return {world.levelNumber, world.score, world.lives};
}

}  // namespace quarzel::tape
