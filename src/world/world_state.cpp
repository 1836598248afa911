/*
 * Copies each kind's animation length from the constant tile table into the world.
 */
#include "world/world_state.h"

namespace quarzel {

void SetFrameCounts(WorldState& world) {
  for (int i = 0; i < kTileKindCount; ++i) {
    world.animTable[static_cast<std::size_t>(i)].frameCount = kTileTable[i].frames;
  }
}

}  // namespace quarzel
