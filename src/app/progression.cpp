#include "app/progression.h"

#include <limits>

#include "app/game.h"
#include "app/level_loading.h"
#include "app/level_progress.h"
#include "persist/hiscores.h"
#include "persist/settings.h"
#include "render/sound.h"

namespace quarzel {
namespace {

constexpr std::int32_t kStartingLives = 5;
constexpr std::int32_t kBonusPerLife = 100;
// Level numbers are 16-bit.
constexpr std::int16_t kLastLevelNumber = std::numeric_limits<std::int16_t>::max();

// The end of a game: its result enters the table unless it was practice,
// whose table is only shown.
void EndGameTable(Game& game) {
  if (game.practice) {
    ShowHiscoreTable(game);
  } else {
    RecordHiscore(game);
  }
}

void FinishPack(Game& game) {
  WorldState& w = game.world;
  game.ports.shows.ShowMessage(MessageId::PackFinishedTitle, {MessageId::PackFinished});
  w.score += kBonusPerLife * w.lives;
  w.lives = 0;
  EndGameTable(game);
  NewGame(game);
}

}  // namespace

void StartUp(Game& game, const std::string& argumentText) {
  ChooseStartingPack(game, argumentText);
  NewGame(game);
}

void NewGame(Game& game) {
  WorldState& w = game.world;
  w.lives = kStartingLives;
  w.levelNumber = 0;
  w.score = 0;
  GoToLevel(game, LevelStep::Jump);
}

void GoToLevel(Game& game, LevelStep step) {
  WorldState& w = game.world;
  if (step == LevelStep::Completed) {
    EndAttempt(game, true);
    PlaySound(game, Sound::NextLevel);
  }
  if (step == LevelStep::Jump) {
    w.score = 0;
    w.lives = kStartingLives;
  }
  // No level can follow the last level number: the pack ends there as at
  // its end.
  const bool pastLastNumber = w.levelNumber >= kLastLevelNumber;
  if (!pastLastNumber) {
    LoadLevel(game, static_cast<std::int16_t>(w.levelNumber + 1), w.packPath);
    if (w.gameState != GameState::NoLevel) return;
  }
  if (step == LevelStep::Jump) {
    // Next on the last level reloads that level.
    LoadLevel(game, pastLastNumber ? w.levelNumber : static_cast<std::int16_t>(w.levelNumber - 1), w.packPath);
  } else {
    FinishPack(game);
  }
}

void RestartAfterDeath(Game& game) {
  WorldState& w = game.world;
  if (w.lives < 0) {
    EndGameTable(game);
    w.lives = kStartingLives;
    w.score = 0;
  }
  w.levelNumber = static_cast<std::int16_t>(w.levelNumber - 1);
  GoToLevel(game, LevelStep::Replay);
}

}  // namespace quarzel
