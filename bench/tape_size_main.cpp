// How many bytes a tape of a long game takes: a game of MINUTES minutes on
// the first level of PACK (and whatever follows it), recorded through the
// desktop game's recorder, with passes when the window's loop makes them:
// when a task falls due, when a key goes down or up, and once more right
// after a pass that drew, for the repaint that wakes the loop. The player
// holds random arrow keys for random parts of each second, so he digs,
// collects, dies and starts again.
//
// usage: quarzel_tape_size PACK MINUTES KEY-SEED
// Prints the tape's size, the passes made and the size per ten minutes.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "app/game.h"
#include "app/progression.h"
#include "quiet_ports.h"
#include "tape/tape_recorder.h"

namespace {

using namespace quarzel;

class SetClock : public Clock {
 public:
  double Now() override { return now; }
  double now = 1000.0;
};

// Counts the tapes' bytes; nothing is kept.
class CountingShelf : public tape::TapeShelf {
 public:
  void Begin(const std::string&) override {
    ++tapes;
    current = 0;
  }
  void Append(std::string_view data) override {
    bytes += static_cast<long long>(data.size());
    current += static_cast<long long>(data.size());
  }
  void Truncate(std::size_t size) override {
    bytes -= current - static_cast<long long>(size);
    current = static_cast<long long>(size);
  }
  void Finish(const tape::TapeSummary&) override {}
  std::string Written() const override { return {}; }
  long long bytes = 0;
  long long current = 0;  // of the tape under way
  int tapes = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: quarzel_tape_size PACK MINUTES KEY-SEED\n");
    return 2;
  }
  const double seconds = std::atof(argv[2]) * 60.0;
  std::mt19937 keyDice(static_cast<std::uint32_t>(std::atoi(argv[3])));

  SetClock clock;
  bench::HeldKeys keys;
  bench::CountingCanvas canvas;
  bench::SilentSound sound;
  bench::QuietUi ui;
  bench::NoHiscores hiscores;
  CountingShelf shelf;
  tape::TapeRecorder recorder(clock, keys, ui, ui, hiscores, shelf, "bench", [] { return 1u; });
  Game game(recorder.PortsWith(canvas, sound), GameFolders{std::filesystem::current_path(), {}, {}, {}, {}, {}});
  StartUp(game, argv[1]);
  recorder.Start(game);

  const Key arrows[] = {Key::Left, Key::Right, Key::Up, Key::Down};
  double nextKeyChange = 0;
  long long passes = 0;
  for (double t = 0; t < seconds;) {
    clock.now = 1000.0 + t;
    const long long drawsBefore = canvas.draws;
    const double due = recorder.RunPass(game) - 1000.0;
    ++passes;
    if (t >= nextKeyChange) {
      keys.down = {};
      if (keyDice() % 4 != 0) keys.down[static_cast<std::size_t>(arrows[keyDice() % 4])] = true;
      nextKeyChange = t + 0.1 + static_cast<double>(keyDice() % 900) / 1000.0;
    }
    // The loop wakes for the next task, a key or the repaint of what was drawn.
    double next = std::min(due, nextKeyChange);
    if (canvas.draws != drawsBefore) next = std::min(next, t + 0.001);
    t = std::max(next, t + 0.0005);
  }
  recorder.Stop(game);
  std::printf("%s: %.0f minutes, %lld passes, %d tapes, %lld bytes, %.0f KB per 10 minutes\n", argv[1], seconds / 60.0,
              passes, shelf.tapes, shelf.bytes, static_cast<double>(shelf.bytes) / 1024.0 * 600.0 / seconds);
  return 0;
}
