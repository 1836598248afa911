// TEMPORARY link scaffolding for the main loop until the rules branch lands.
// The branch that brings the real rules deletes this file.
#include "rules/enemies.h"
#include "rules/exits.h"
#include "rules/explosions.h"
#include "rules/gravity.h"
#include "rules/player.h"
#include "rules/walls_arrows.h"
#include "app/game.h"
namespace quarzel {
void MovePlayer(Game&, int, int) {}
void ExplodeToCrystals(Game&, int, int) {}
void ExplodeToEmpty(Game&, int, int) {}
void KillPlayer(Game& g, int, int) { g.world.gameState = GameState::PlayerDead; --g.world.lives; }
void CheckEnemyContact(Game&) {}
void MoveArrows(Game&) {}
void GrowWalls(Game&) {}
void OpenExits(Game& g) { g.world.exitOpened = true; }
void ApplyGravity(Game&) {}
void ActivateMagicWalls(Game&) {}
void ExpireMagicWalls(Game&) {}
void MoveEnemies(Game&) {}
}
