#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "render/sound.h"
#include "rules/enemies.h"
#include "rules/explosions.h"
#include "rules/gravity.h"
#include "rules/player.h"
#include "rules/walls_arrows.h"
#include "rules_test_helpers.h"

// Counts the allocations made while a test arms the counter. The whole set
// of plain and array forms is replaced, so that every block is taken from
// malloc and given back to free, as the standard forms would.
namespace {
bool countAllocations = false;
std::size_t allocations = 0;

void* Allocate(std::size_t size) noexcept {
  if (countAllocations) ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(std::size_t size) {
  if (void* block = Allocate(size)) return block;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
  return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
  return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete[](void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}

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
  countAllocations = true;
  for (int round = 0; round < 40; ++round) {
    MovePlayer(*t, steps[round % 4], 0);
    MoveArrows(*t);
    GrowWalls(*t);
    CheckEnemyContact(*t);
    ApplyGravity(*t);
    MoveEnemies(*t);
  }
  countAllocations = false;

  EXPECT_EQ(allocations, 0u);
  // The passes did real work: each kind of event happened.
  for (const char* sound :
       {"explode.wav", "bflykill.wav", "magic.wav", "amoeba.wav", "grow.wav", "arrow.wav", "fall.wav"}) {
    EXPECT_NE(std::find(t.sound.requests.begin(), t.sound.requests.end(), sound), t.sound.requests.end()) << sound;
  }
}

}  // namespace
}  // namespace quarzel
