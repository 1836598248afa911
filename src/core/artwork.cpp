/*
 * Maps a strip number to its frame count and picture file; cell codes answer from the tile table,
 * and the player's strips are handled apart.
 */
#include "core/artwork.h"

#include <algorithm>
#include <cstdio>

#include "world/tile_kind.h"

namespace quarzel {

int StripFrameCount(int strip) {
  if (strip >= kTileKindCount) return kPlayerTraits.frames;
  return std::max(1, static_cast<int>(kTileTable[strip].frames));
}

std::string SpriteFileName(int strip) {
  if (strip == kPlayerLeftStrip) return "plr0.png";
  if (strip == kPlayerRightStrip) return "plr1.png";
  char name[16];
  std::snprintf(name, sizeof name, "pic%02d.png", strip);
  return name;
}

}  // namespace quarzel
