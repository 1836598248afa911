#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "app/game.h"
#include "app/level_loading.h"
#include "app/main_loop.h"
#include "counting_allocator.h"
#include "quiet_ports.h"
#include "render/animation.h"
#include "render/status_line.h"
#include "render/viewport.h"
#include "rules/enemies.h"
#include "rules/exits.h"
#include "rules/explosions.h"
#include "rules/gravity.h"
#include "rules/player.h"
#include "rules/walls_arrows.h"
#include "scratch_folder.h"
#include "headless/headless_ports.h"
#include "stress_level.h"
#include "tape/tape_format.h"
#include "tape/tape_recorder.h"

namespace quarzel {
namespace {

// The stress level on counting ports, with sound on as in the game with its
// sound files, and the player about to walk right along his corridor.
// Takes a tape's bytes and only counts them.
class CountingShelf : public tape::TapeShelf {
 public:
  void Begin(const std::string&) override {}
  void Append(std::string_view data) override { bytes += static_cast<long long>(data.size()); }
  void Truncate(std::size_t size) override { bytes = static_cast<long long>(size); }
  void Finish(const tape::TapeSummary&) override {}
  std::string Written() const override { return {}; }
  long long bytes = 0;
};

class StressGame {
 public:
  // On the recorder's ports when `recorded`.
  explicit StressGame(bool recorded = false) {
    EXPECT_TRUE(bench::WriteStressPack(folder_.Path() / "stress.quarzel"));
    GameFolders folders;
    folders.program = folder_.Path();
    if (recorded)
      recorder = std::make_unique<tape::TapeRecorder>(clock, keys, ui, ui, hiscores, shelf, "test", [] { return 1u; });
    game = std::make_unique<Game>(
        recorded ? recorder->PortsWith(canvas, sound) : Ports{canvas, sound, ui, ui, keys, clock, random, hiscores},
        folders);
    game->soundSwitch = SoundSwitch::On;
    game->world.packPath = "stress.quarzel";
    LoadLevel(*game, 1, game->world.packPath);
    EXPECT_EQ(game->world.gameState, GameState::Playing);
  }

  // Advances the virtual clock to `seconds` of game time.
  void At(double seconds) { clock.pass = static_cast<std::int64_t>(seconds * 1000); }

  bench::CountingCanvas canvas;
  bench::CountingSound sound;
  bench::QuietUi ui;
  bench::HeldKeys keys;
  VirtualClock clock;
  headless::MersenneRandom random{1};
  bench::NoHiscores hiscores;
  CountingShelf shelf;
  std::unique_ptr<tape::TapeRecorder> recorder;
  std::unique_ptr<Game> game;

 private:
  ScratchFolder folder_ = testing::MakeScratchFolder();
};

// In the player's way: a crystal to collect, the last one needed, so the
// exits open; further on a boulder to push. The magic walls expire within
// a second.
void PrepareWalk(StressGame& s) {
  WorldState& w = s.game->world;
  w.grid(4, 2) = TileKind::Crystal;
  w.grid(25, 2) = TileKind::Boulder;
  w.grid(26, 2) = TileKind::Empty;
  w.crystalsNeeded = 1;
  w.magicWallDuration = 0.5;
  s.keys.down[static_cast<std::size_t>(Key::Right)] = true;
}

// Every task of the main loop, called one by one, each every 0.1 s of game
// time for three seconds, allocates nothing; between them they do every
// kind of work there is.
TEST(NoAllocation, EveryTaskOfTheMainLoop) {
  StressGame s;
  PrepareWalk(s);
  Game& game = *s.game;
  struct Task {
    const char* name;
    std::function<void()> run;
  };
  const std::vector<Task> tasks = {
      {"ScrollViewport", [&] { ScrollViewport(game); }},
      {"PollKeyboard", [&] { PollKeyboard(game); }},
      {"AnimateExplosions", [&] { AnimateExplosions(game); }},
      {"AdvanceAnimations", [&] { AdvanceAnimations(game); }},
      {"MoveArrows", [&] { MoveArrows(game); }},
      {"GrowWalls", [&] { GrowWalls(game); }},
      {"ExpireMagicWalls", [&] { ExpireMagicWalls(game); }},
      {"Status",
       [&] {
         BuildStatusLine(game.world, game.statusLine);
         game.ports.shows.ShowStatus(game.statusLine);
       }},
      {"CheckEnemyContact", [&] { CheckEnemyContact(game); }},
      {"OpenExits",
       [&] {
         if (game.world.crystalsNeeded == 0 && !game.world.exitOpened) OpenExits(game);
       }},
      {"ApplyGravity", [&] { ApplyGravity(game); }},
      {"MoveEnemies", [&] { MoveEnemies(game); }},
  };
  for (int round = 1; round <= 30; ++round) {
    s.At(round * 0.1);
    // The keyboard steps only when its period has passed.
    game.stamps[quarzel::Task::Keyboard] = 0;
    for (const Task& task : tasks) EXPECT_EQ(AllocationsOf(task.run), 0) << task.name << " in round " << round;
  }

  EXPECT_GT(game.world.playerX, 20);
  EXPECT_TRUE(game.world.exitOpened);
  EXPECT_GT(s.ui.statusLines, 0);
  for (const Sound sound : kAllSounds) {
    if (sound == Sound::ExtraLife || sound == Sound::NextLevel) continue;  // need a whole level played
    EXPECT_GT(s.sound.RequestsOf(sound), 0) << FileName(sound);
  }
}

// The main loop itself over four seconds of game time, with a player who
// walks and then dies under a rockfall: no pass allocates.
TEST(NoAllocation, EveryPassOfTheMainLoop) {
  StressGame s;
  PrepareWalk(s);
  Game& game = *s.game;
  for (std::int64_t pass = 0; pass < 4000; ++pass) {
    s.clock.pass = pass;
    if (pass == 2000) {
      // Into the first rockfall room, under a boulder; no key restarts the
      // level afterwards, since a restart reads the pack.
      WorldState& w = game.world;
      s.keys.down = {};
      w.grid(w.playerX, w.playerY) = TileKind::Empty;
      w.grid(3, 6) = TileKind::Boulder;
      w.grid(3, 7) = TileKind::Empty;
      w.grid(3, 8) = TileKind::Player;
      w.playerX = 3;
      w.playerY = 8;
    }
    ASSERT_EQ(AllocationsOf([&] {
                RunPass(game);
                (void)NextDueTime(game);
              }),
              0)
        << "pass " << pass;
  }
  EXPECT_EQ(game.world.gameState, GameState::PlayerDead);
  EXPECT_TRUE(game.world.ExplosionOver());
}

// Recording costs no allocation either: the readings go into a block
// reserved once, and full blocks go to the shelf as they are.
TEST(NoAllocation, EveryRecordedPass) {
  StressGame s(true);
  PrepareWalk(s);
  Game& game = *s.game;
  s.recorder->Start(game);
  const long long header = s.shelf.bytes;
  std::int64_t pass = 0;
  for (; pass < 60000 && s.shelf.bytes == header; ++pass) {
    s.clock.pass = pass;
    if (pass % 3000 == 0) s.keys.down[static_cast<std::size_t>(Key::Right)] ^= true;
    ASSERT_EQ(AllocationsOf([&] { s.recorder->RunPass(game); }), 0) << "pass " << pass;
  }
  EXPECT_GT(s.shelf.bytes - header, static_cast<long long>(tape::kBlockBytes)) << "no block was written";
}

// The status line never outgrows the room the game reserves for it.
TEST(NoAllocation, StatusLineOfTheLongestNumbers) {
  StressGame s;
  WorldState& w = s.game->world;
  w.levelNumber = std::numeric_limits<std::int16_t>::min();
  w.crystalsNeeded = std::numeric_limits<std::int16_t>::min();
  w.score = std::numeric_limits<std::int32_t>::min();
  w.lives = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(AllocationsOf([&] { BuildStatusLine(w, s.game->statusLine); }), 0);
  EXPECT_EQ(s.game->statusLine.size(), kLongestStatusLine);
}

}  // namespace
}  // namespace quarzel
