// Writes a hiscore table or the settings file again and again, as a game
// does, so that a script can kill it in the middle of a write.
//
// usage: quarzel_write_loop hiscores|settings FOLDER [WRITES]
//   hiscores  enters ever higher results into FOLDER/p.quarzel.hs (the pack
//             FOLDER/p.quarzel must exist)
//   settings  stores one of two pack paths in turn in FOLDER/quarzel.ini
//   WRITES    how many writes; without it, until killed

#include <cstdlib>
#include <iostream>
#include <string>

#include "app/game.h"
#include "persist/hiscores.h"
#include "persist/settings.h"
#include "sim/sim_ports.h"

namespace {

constexpr char kUsage[] = "usage: quarzel_write_loop hiscores|settings FOLDER [WRITES]\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string what = argv[1];
  const std::filesystem::path folder = argv[2];
  const long writes = argc == 4 ? std::strtol(argv[3], nullptr, 10) : -1;
  if (what != "hiscores" && what != "settings") {
    std::cerr << kUsage;
    return 2;
  }

  std::ostream nowhere(nullptr);
  quarzel::sim::VirtualClock clock;
  quarzel::sim::ScriptedKeys keys;
  quarzel::sim::NullCanvas canvas;
  quarzel::sim::LoggingSound sound(nowhere, clock);
  quarzel::sim::CommandLineUi ui(nowhere, "writer");
  quarzel::sim::MersenneRandom random(1);
  quarzel::HiscoreFiles hiscores;
  quarzel::Game game(quarzel::Ports{canvas, sound, ui, ui, keys, clock, random, hiscores},
                     quarzel::GameFolders{folder, folder, folder / quarzel::kSettingsFileName, {}, {}});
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
