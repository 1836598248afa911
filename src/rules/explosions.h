#pragma once

namespace quarzel {

class Game;

// Blast of a butterfly centred on (x, y): leaves crystals.
void ExplodeToCrystals(Game& game, int x, int y);

// Blast of a crawler centred on (x, y): leaves explosion debris.
void ExplodeToEmpty(Game& game, int x, int y);

// Blast around the player: a life is lost and the player lies dead.
void KillPlayer(Game& game, int x, int y);

// Sets off at most one enemy standing orthogonally next to the player.
void CheckEnemyContact(Game& game);

}  // namespace quarzel
