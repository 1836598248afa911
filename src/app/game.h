#pragma once

#include <optional>
#include <string>

#include "core/texts.h"
#include "persist/progress.h"
#include "rules/rules_game.h"
#include "world/pack_loader.h"

namespace quarzel {

// The attempt at the level played now, from its load on.
struct LevelAttempt {
  LevelKey level;
  // The reading of the first pass after the load: a level loaded at the
  // program's start is loaded before the clock is first read.
  std::optional<double> startedAt;
  std::int32_t scoreAtStart = 0;
  bool ended = true;  // completed, lost, or no level loaded
};

// A level completed in less time than ever before.
struct NewBestTime {
  LevelKey level;
  std::int16_t levelNumber = 0;
  std::int64_t ms = 0;
};

// The one game of the program: every layer's state, and what only the app
// decides with (the caption, the pause, which pack failure was reported).
class Game : public RulesGame {
 public:
  Game(Ports p, GameFolders f) : RulesGame(p, std::move(f)) {}

  GameState pauseKeptState = GameState::Playing;
  std::string caption = kStartCaption;
  bool levelLoaded = false;            // a level has been loaded since start-up
  std::string unopenablePackReported;  // the pack the player was last told cannot be opened
  LevelStarts levelStarts;             // of the pack read last
  // Practice: the game may be rewound, and its result enters no hiscore
  // table nor the player's progress.
  bool practice = false;
  LevelAttempt attempt;
  bool progressFailureTold = false;
  // Set by the step that completed a level in its best time yet, for the
  // recorder to keep the attempt as the level's record; it clears it.
  std::optional<NewBestTime> newBestTime;

  void SetPractice(bool on) {
    practice = on;
    SetCaption(caption);
  }
  void SetCaption(std::string text) {
    caption = std::move(text);
    ports.shows.SetCaption(ShownCaption());
  }
  // The caption as the window shows it: marked while the player practises.
  std::string ShownCaption() const { return practice ? caption + kPracticeCaptionMark : caption; }
};

}  // namespace quarzel
