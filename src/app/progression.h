#pragma once
#include <cstdint>
namespace quarzel {
class Game;
// Starts over at level 1 of the current pack with score 0 and 5 lives.
void NewGame(Game& game);
// Loads level levelNumber + 1: mode 0 completed, 1 jump with fresh score and lives, 2 replay after a death.
void GoToLevel(Game& game, int mode);
// Replays the level after a death, ending the game first when no life is left.
void RestartAfterDeath(Game& game);
}  // namespace quarzel
