#include <gtest/gtest.h>

#include <algorithm>

#include "counting_allocator.h"
#include "render/sound.h"
#include "rules/enemies.h"
#include "rules/explosions.h"
#include "rules/gravity.h"
#include "rules/player.h"
#include "rules/walls_arrows.h"
#include "rules_test_helpers.h"

namespace quarzel {
namespace {

using testing::TestGame;

// Every rule task, run over a cave where each of them has work to do, makes
// no allocation of its own.
TEST(RulePasses, AllocateNothing) {
  TestGame t;
  t.SetCave({
      "o7o7o7o7o7  o 7  o  ",
      " % !      . !x.%  o ",
      "m   o  .  .  .  ..  ",
      "    =  |   <  > ^  v",
      "          *         ",
      ".. .. ..%.. .. ..  .",
      "o  7 !   x      m   ",
      "                    ",
  });
  // Fakes record into storage reserved up front. Sound is on, and every
  // sound has been played once, as in a game that has been running a while.
  std::filesystem::create_directories(t.folder / "sound");
  for (const Sound sound : kAllSounds) {
    t.WriteFile("sound/" + std::string(FileName(sound)), "RIFF");
    PlaySound(*t, sound);
  }
  ASSERT_EQ(t->soundSwitch, SoundSwitch::On);
  t.sound.requests.reserve(1 << 16);
  t.canvas.draws.reserve(1 << 20);
  for (int i = 0; i < 200; ++i) t.random.values.push_back(i % 2 == 0 ? 0.007 : 0.017);

  const int steps[] = {1, 1, -1, -1};
  EXPECT_EQ(AllocationsOf([&] {
              for (int round = 0; round < 40; ++round) {
                MovePlayer(*t, steps[round % 4], 0);
                MoveArrows(*t);
                GrowWalls(*t);
                CheckEnemyContact(*t);
                ApplyGravity(*t);
                MoveEnemies(*t);
              }
            }),
            0);
  // The passes did real work: each kind of event happened.
  for (const char* sound :
       {"explode.wav", "bflykill.wav", "magic.wav", "amoeba.wav", "grow.wav", "arrow.wav", "fall.wav"}) {
    EXPECT_NE(std::find(t.sound.requests.begin(), t.sound.requests.end(), sound), t.sound.requests.end()) << sound;
  }
}

}  // namespace
}  // namespace quarzel
