/*
 * Plays the door sound once, turns each closed exit into an open one and redraws it, then records
 * that the exits are open.
 */
#include "rules/exits.h"

#include "render/cell_drawing.h"
#include "world/cell_scan.h"
#include "render/sound.h"
#include "rules/rules_game.h"

namespace quarzel {

void OpenExits(RulesGame& game) {
  PlaySound(game, Sound::OpenDoor);
  WorldState& world = game.world;
  ForEachInColumns<TileKind::ExitClosed>(world, [&](int x, int y) {
    world.grid(x, y) = TileKind::ExitOpen;
    DrawCell(game, x, y);
  });
  world.exitOpened = true;
}

}  // namespace quarzel
