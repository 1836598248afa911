#pragma once

#include <cstdint>
#include <string>

namespace quarzel {

class Game;

// Chooses the pack to play (see ChooseStartingPack) and starts a new game.
void StartUp(Game& game, const std::string& argumentText);

// Starts over at level 1 of the current pack with score 0 and 5 lives.
void NewGame(Game& game);

// Why the game goes to level levelNumber + 1.
enum class LevelStep {
  Completed,  // the level was completed: a sound, and the pack's end finishes the game
  Jump,       // the Next level command: fresh score and lives; past the last level it reloads that one
  Replay,     // the level again after a death
};

// Loads level levelNumber + 1.
void GoToLevel(Game& game, LevelStep step);

// Replays the level after a death, ending the game first when no life is left.
void RestartAfterDeath(Game& game);

}  // namespace quarzel
