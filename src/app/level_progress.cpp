#include "app/level_progress.h"

#include <cmath>

#include "app/game.h"
#include "world/pack_loader.h"
#include "world/text_codec.h"

namespace quarzel {

void BeginAttempt(Game& game, const Level& level) {
  game.attempt = {LevelKey{PathToUtf8(PathFromUtf8(game.world.packPath).filename()), level.linesHash}, std::nullopt,
                  game.world.score, false};
}

void EndAttempt(Game& game, bool completed) {
  LevelAttempt& attempt = game.attempt;
  if (attempt.ended) return;
  attempt.ended = true;
  if (game.practice || game.folders.progress.empty()) return;
  const double now = game.ports.clock.Now();
  const AttemptEnd end{completed, std::llround((now - attempt.startedAt.value_or(now)) * 1000.0),
                       game.world.score - attempt.scoreAtStart};
  const auto recorded = RecordAttempt(game.folders.progress, attempt.level, end);
  if (recorded) {
    const auto& [before, after] = *recorded;
    if (completed && (!before.completed || after.bestMs < before.bestMs))
      game.newBestTime = NewBestTime{attempt.level, game.world.levelNumber, end.ms};
    return;
  }
  if (game.progressFailureTold) return;
  game.progressFailureTold = true;
  game.ports.shows.ShowMessage(MessageId::ErrorTitle,
                               {MessageId::ProgressUnsaved, {PathToUtf8(game.folders.progress)}});
}

}  // namespace quarzel
