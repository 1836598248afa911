// Writes a hiscore table, the settings file or tapes again and again, as a
// game does, so that a script can kill it in the middle of a write.
//
// usage: quarzel_write_loop hiscores|settings|tapes FOLDER [WRITES]
//   hiscores  enters ever higher results into FOLDER/p.quarzel.hs (the pack
//             FOLDER/p.quarzel must exist)
//   settings  stores one of two pack paths in turn in FOLDER/quarzel.ini
//   tapes     records games of random steps on FOLDER/p.quarzel into
//             FOLDER/tapes, each of two minutes of game time played at full
//             speed and ended by New game; prints a line for each problem
//   WRITES    how many writes (of tapes: tapes finished); without it, until killed

#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

#include "app/game.h"
#include "app/progression.h"
#include "headless/headless_ports.h"
#include "persist/hiscores.h"
#include "persist/settings.h"
#include "tape/tape_folder.h"
#include "tape/tape_recorder.h"

namespace {

constexpr char kUsage[] = "usage: quarzel_write_loop hiscores|settings|tapes FOLDER [WRITES]\n";

// Long enough for a tape to write a few blocks before its game ends.
constexpr int kPassesPerTape = 12000;
constexpr std::int64_t kPassMs = 10;

int RecordTapes(const std::filesystem::path& folder, long tapes) {
  std::ostream nowhere(nullptr);
  quarzel::VirtualClock clock;
  quarzel::headless::ScriptedKeys keys;
  quarzel::BlankCanvas canvas;
  quarzel::headless::LoggingSound sound(nowhere, clock);
  quarzel::headless::CommandLineUi ui(std::cout, "writer");
  quarzel::tape::TapeFolder shelf(folder / "tapes", folder, ui);
  std::mt19937 dice{std::random_device{}()};
  quarzel::HiscoreFiles hiscores;
  quarzel::tape::TapeRecorder recorder(clock, keys, ui, ui, hiscores, shelf, "robust", [&] { return dice(); });
  quarzel::Game game(recorder.PortsWith(canvas, sound), quarzel::GameFolders{folder, folder, {}, {}, {}, {}});
  quarzel::StartUp(game, "p.quarzel");
  recorder.Start(game);
  const quarzel::Key arrows[] = {quarzel::Key::Left, quarzel::Key::Right, quarzel::Key::Up, quarzel::Key::Down};
  for (long tape = 0; tapes < 0 || tape < tapes; ++tape) {
    if (tape > 0) recorder.RunMenuCommand(game, quarzel::MenuCommand::NewGame);
    for (int pass = 0; pass < kPassesPerTape; ++pass) {
      if (pass % 20 == 0) {
        keys.ReleaseAll();
        if (dice() % 4 != 0) keys.Hold(arrows[dice() % 4]);
      }
      clock.pass += kPassMs;
      recorder.RunPass(game);
    }
  }
  recorder.Stop(game);
  return shelf.Problem() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string what = argv[1];
  const std::filesystem::path folder = argv[2];
  const long writes = argc == 4 ? std::strtol(argv[3], nullptr, 10) : -1;
  if (what == "tapes") return RecordTapes(folder, writes);
  if (what != "hiscores" && what != "settings") {
    std::cerr << kUsage;
    return 2;
  }

  std::ostream nowhere(nullptr);
  quarzel::VirtualClock clock;
  quarzel::headless::ScriptedKeys keys;
  quarzel::BlankCanvas canvas;
  quarzel::headless::LoggingSound sound(nowhere, clock);
  quarzel::headless::CommandLineUi ui(nowhere, "writer");
  quarzel::headless::MersenneRandom random(1);
  quarzel::HiscoreFiles hiscores;
  quarzel::Game game(quarzel::Ports{canvas, sound, ui, ui, keys, clock, random, hiscores},
                     quarzel::GameFolders{folder, folder, folder / quarzel::kSettingsFileName, {}, {}, {}});
  game.world.packPath = "p.quarzel";
  for (long i = 0; writes < 0 || i < writes; ++i) {
    if (what == "hiscores") {
      game.world.score = static_cast<std::int32_t>(i + 1);
      quarzel::RecordHiscore(game);
    } else {
      game.world.packPath = i % 2 == 0 ? "/levels/first pack.quarzel" : "/levels/the second pack.quarzel";
      if (const quarzel::Result<> saved = quarzel::ShutDown(game); !saved) {
        std::cerr << "quarzel_write_loop: " << saved.error() << '\n';
        return 1;
      }
    }
  }
  return 0;
}
