#pragma once

namespace quarzel {

class RulesGame;
enum class DeathCause : int;

// Blast of a butterfly centred on (x, y): leaves crystals.
void ExplodeToCrystals(RulesGame& game, int x, int y);

// Blast of a crawler centred on (x, y): leaves explosion debris.
void ExplodeToEmpty(RulesGame& game, int x, int y);

// Blast around the player: a life is lost and the player lies dead.
void KillPlayer(RulesGame& game, int x, int y, DeathCause cause);

// Sets off at most one enemy standing orthogonally next to the player.
void CheckEnemyContact(RulesGame& game);

}  // namespace quarzel
