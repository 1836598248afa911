#include "rules/exits.h"

#include "app/game.h"
#include "persist/sound.h"
#include "render/cell_drawing.h"
#include "world/cell_scan.h"

namespace quarzel {

void OpenExits(Game& game) {
  PlaySound(game, sounds::kOpenDoor);
  WorldState& world = game.world;
  ForEachInColumns<TileKind::ExitClosed>(world, [&](int x, int y) {
    world.grid(x, y) = TileKind::ExitOpen;
    DrawCell(game, x, y);
  });
  world.exitOpened = true;
}

}  // namespace quarzel
