#include "tape/practice_rewind.h"

#include "core/unseen_ports.h"
#include "tape/tape_player.h"
#include "tape/tape_reader.h"

namespace quarzel::tape {
namespace {

// The game played again shows, sounds and draws nothing; it notes the step
// of the tape in whose course it last loaded a level, which begins an attempt.
class QuietPorts : public UnseenPorts {
 public:
  QuietPorts(std::uint64_t stepsBefore, std::uint64_t attemptStepBefore)
      : stepsBefore_(stepsBefore), attemptStep(attemptStepBefore) {}
  void ResetPlayfield(int, int) override {
    // The step under way is not yet played.
    if (player != nullptr) attemptStep = stepsBefore_ + player->StepsPlayed() + 1;
  }

 private:
  std::uint64_t stepsBefore_;

 public:
  const TapePlayer* player = nullptr;  // once the game stands at the checkpoint
  std::uint64_t attemptStep;
};

}  // namespace

Checkpoint TakeCheckpoint(const Game& game, const TapeRandom& random, std::size_t streamAt, std::int64_t ms,
                          std::uint64_t steps, std::uint64_t attemptStep) {
  Checkpoint c{{}, random, streamAt, ms, steps, attemptStep};
  WriteSnapshot(TakeSnapshot(game), c.snapshot);
  return c;
}

std::optional<Replayed> ReplayFrom(const Checkpoint& from, std::string_view stream, std::int64_t untilMs,
                                   const GameFolders& folders) {
  ByteReader in(from.snapshot);
  Result<GameSnapshot> start = ReadSnapshot(in);
  if (!start) return std::nullopt;
  Tape tape;
  tape.start = std::move(*start);
  tape.stream = std::string(stream);

  QuietPorts quiet(from.steps, from.attemptStep);
  TapePlayer player(tape, quiet);
  player.Resume(from.ms, from.random);
  Game game(player.PortsWith(quiet, quiet), folders);
  game.practice = true;
  player.Start(game);
  quiet.player = &player;
  while (player.StreamOffset() < tape.stream.size() && player.NextStepMs() <= untilMs) {
    if (!player.Step(game)) break;
  }
  if (player.Diverged()) return std::nullopt;
  return Replayed{
      TakeSnapshot(game), player.Random(), player.StreamOffset(), player.NowMs(), from.steps + player.StepsPlayed(),
      quiet.attemptStep};
}

void ApplyReplayed(const Replayed& replayed, Game& game) {
  ApplySnapshot(replayed.snapshot, game);
  DrawAsTaken(game);
}

}  // namespace quarzel::tape
