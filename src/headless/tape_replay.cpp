#include "headless/tape_replay.h"

#include "headless/headless_run.h"
#include "headless/move_script.h"
#include "tape/tape_reader.h"
#include "world/text_codec.h"

namespace quarzel::headless {

TapeReplay::TapeReplay(const tape::Tape& tape, std::ostream& log, std::optional<int> watchedLevel)
    : sound_(log, logTime_),
      ui_(log, ""),
      player_(tape, ui_),
      watch_(watchedLevel.value_or(0), player_, player_.PortsWith(canvas_, sound_)),
      game_(watchedLevel ? watch_.Watched() : player_.PortsWith(canvas_, sound_),
            GameFolders{std::filesystem::current_path(), {}, {}, {}, {}, {}}) {
  watch_.Watch(game_);
}

void TapeReplay::Play() {
  player_.Start(game_);
  do {
    logTime_.pass = player_.NextStepMs() - player_.StartMs();
  } while (player_.Step(game_));
}

Result<std::string> SolutionScript(const SolutionWatch& watch, int level) {
  const std::optional<std::string> moves = watch.Moves();
  if (!moves) return Failure{"no attempt on the tape completes level " + std::to_string(level)};
  return MovesToKeyScript(*moves);
}

std::optional<std::string> ProvenSolution(const std::filesystem::path& tapeFile, int level,
                                          const std::filesystem::path& pack) {
  Result<tape::Tape> tape = tape::ReadTapeFile(tapeFile);
  if (!tape || !tape::CheckRules(*tape) || tape::PackHash(pack) != tape->packHash) return std::nullopt;
  tape->start.packPath = PathToUtf8(pack);
  std::ostream nowhere(nullptr);
  TapeReplay replay(*tape, nowhere, level);
  replay.Play();
  const Result<std::string> script = SolutionScript(replay.Watch(), level);
  if (!script || !CompletesLevel(*script, level, pack)) return std::nullopt;
  return *script;
}

}  // namespace quarzel::headless
