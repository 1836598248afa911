#include "rules/exits.h"

#include "render/cell_drawing.h"
#include "render/sound.h"
#include "rules/rules_game.h"

namespace quarzel {

void OpenExits(RulesGame& game) {
  PlaySound(game, Sound::OpenDoor);
  WorldState& world = game.world;
  for (int x = 1; x <= world.levelWidth; ++x) {
    for (int y = 1; y <= world.levelHeight; ++y) {
      if (world.grid(x, y) != TileKind::ExitClosed) continue;
      world.grid(x, y) = TileKind::ExitOpen;
      DrawCell(game, x, y);
    }
  }
  world.exitOpened = true;
}

}  // namespace quarzel
