#include "app/main_loop.h"

#include <gtest/gtest.h>

#include "app/menu_commands.h"
#include "app/progression.h"
#include "test_support.h"

namespace quarzel {
namespace {

using testing::TestGame;

// A pass at a clock reading: the loop's own unit of work.
void PassAt(TestGame& t, double now) {
  t.clock.now = now;
  RunPass(*t);
}

// Every task but the keyboard, whose stamp only a handled key renews.
std::vector<Task> RuleTasks() {
  return {Task::Explosions, Task::Animations, Task::Arrows, Task::Status, Task::Contact, Task::Gravity, Task::Enemies};
}

TEST(MainLoop, EveryTaskIsDueOnTheFirstPass) {
  TestGame t;
  t.SetCave({"#####", "#*o #", "#  ^#", "#####"});
  PassAt(t, 5000);
  for (const Task task : RuleTasks()) EXPECT_EQ(t->stamps[task], 5000);
  EXPECT_EQ(t->stamps[Task::Keyboard], 0);  // no key: the keyboard stamp stays old
  EXPECT_EQ(t.ui.statusLines.size(), 1u);
  // The arrow flew up and the boulder fell, both on the first pass.
  EXPECT_EQ(t.Cave()[1], "#* ^#");
  EXPECT_EQ(t.Cave()[2], "# o #");
}

TEST(MainLoop, TasksRunAtTheirPeriods) {
  TestGame t;
  t.SetCave({"#####", "#*  #", "#####"});
  const std::vector<std::pair<Task, int>> expected = {
      {Task::Explosions, 100}, {Task::Animations, 10}, {Task::Arrows, 2}, {Task::Status, 2},
      {Task::Contact, 4},      {Task::Gravity, 10},    {Task::Enemies, 5}};
  std::vector<int> runs(expected.size(), 0);
  for (int k = 0; k < 1000; ++k) {
    const TaskStamps before = t->stamps;
    PassAt(t, 1000.0 + k / 1000.0);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      if (t->stamps[expected[i].first] != before[expected[i].first]) ++runs[i];
    }
  }
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(runs[i], expected[i].second) << "task " << i;
}

// Gravity, enemies, contact and the exits stand still while halted or
// without a level and run while the player lies dead; arrows and the status
// bar run in every state, and every task renews its stamp whatever the state.
TEST(MainLoop, OnlyHaltedAndEmptyStatesStopTheWorld) {
  struct Case {
    GameState state;
    bool worldRuns;
  };
  const Case cases[] = {{GameState::Halted, false},
                        {GameState::NoLevel, false},
                        {GameState::PlayerDead, true},
                        {GameState::Playing, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    TestGame t;
    t.SetCave({"#######", "#o  *e#", "#   . #", "#>  % #", "#.....#", "#######"});
    t->world.enemyDirX(5, 4) = -1;
    t->world.crystalsNeeded = 0;
    t->world.gameState = c.state;
    PassAt(t, 2000);
    const std::vector<std::string> cave = t.Cave();
    EXPECT_EQ(cave[1], c.worldRuns ? "#   *E#" : "#o  *e#") << "gravity and the exits";
    EXPECT_EQ(cave[2], c.worldRuns ? "#o  . #" : "#   . #") << "gravity";
    EXPECT_EQ(cave[3], c.worldRuns ? "# >%  #" : "# > % #") << "the arrow always flies, the crawler only then";
    for (const Task task : RuleTasks()) EXPECT_EQ(t->stamps[task], 2000);
    EXPECT_EQ(t.ui.statusLines.size(), 1u);
  }
}

// One pass with every task due: the keyboard first, then the arrows, the
// contact with the exits, gravity and last the enemies, whose crawler comes
// next to the player only after the contact test.
TEST(MainLoop, OnePassRunsTheTasksInTheirOrder) {
  TestGame t;
  t.SetCave({"#########", "#*7 %o e#", "#   .   #", "#>   .  #", "#########"});
  t->world.enemyDirX(5, 2) = -1;
  t->world.crystalsNeeded = 1;
  t.keys.Press(Key::Right);
  PassAt(t, 5000);
  EXPECT_EQ(t.sound.requests, (std::vector<std::string>{"crystal.wav", "arrow.wav", "opendoor.wav", "fall.wav"}));
  EXPECT_EQ(t.Cave()[1], "# *%   E#");
  EXPECT_EQ(t->world.gameState, GameState::Playing);
}

TEST(MainLoop, ExitsOpenOnlyWhenExactlyNoCrystalIsNeeded) {
  for (const std::int16_t needed : {std::int16_t{1}, std::int16_t{0}, std::int16_t{-2}}) {
    TestGame t;
    t.SetCave({"#####", "#* e#", "#####"});
    t->world.crystalsNeeded = needed;
    PassAt(t, 3000);
    EXPECT_EQ(t.Cave()[1], needed == 0 ? "#* E#" : "#* e#") << needed;
    EXPECT_EQ(t->world.exitOpened, needed == 0) << needed;
  }
}

TEST(MainLoop, ArrowKillsThePlayerWhilePaused) {
  TestGame t;
  t.SetCave({"#####", "# v #", "#   #", "# * #", "#   #", "#####"});
  t->world.lives = 2;
  RunMenuCommand(*t, MenuCommand::Pause);
  ASSERT_EQ(t->world.gameState, GameState::Halted);
  PassAt(t, 4000);
  EXPECT_EQ(t->world.gameState, GameState::PlayerDead) << "the kill ends the pause";
  EXPECT_EQ(t->world.lives, 1);
  EXPECT_EQ(t.Cave()[3], "#&&&#");
}

TEST(MainLoop, MagicWallsExpireOnTheStatusTick) {
  TestGame t;
  t.SetCave({"#####", "#*M #", "#####"});
  t->world.magicWallStart = 100;
  t->world.magicWallDuration = 30;
  PassAt(t, 130);  // not past the end yet
  EXPECT_EQ(t.Cave()[1], "#*M #");
  PassAt(t, 130.5);  // the next status tick, past the end
  EXPECT_EQ(t.Cave()[1], "#*w #");
  EXPECT_EQ(t->world.magicWallStart, 0);
}

class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override { t.SetCave({"#######", "#  *  #", "#     #", "#######"}); }
  void Poll() {
    t.clock.now += PeriodOf(Task::Keyboard);
    PollKeyboard(*t);
  }
  TestGame t;
};

TEST_F(Keyboard, LaterKeysInTheQueryOrderWin) {
  struct Case {
    std::vector<Key> held;
    int x, y;
  };
  const Case cases[] = {{{Key::Left, Key::Right}, 5, 2},
                        {{Key::Right, Key::Down}, 4, 3},
                        {{Key::Up, Key::Left}, 4, 2},  // Up wins, and the wall stops it
                        {{Key::Down, Key::Space}, 4, 2}};
  for (const Case& c : cases) {
    SetUp();
    t.keys.ReleaseAll();
    for (Key k : c.held) t.keys.Press(k);
    Poll();
    EXPECT_EQ(t->world.playerX, c.x);
    EXPECT_EQ(t->world.playerY, c.y);
    EXPECT_EQ(t->stamps[Task::Keyboard], t.clock.now) << "a handled key renews the stamp, Space too";
  }
}

TEST_F(Keyboard, ATappedKeyStillGivesOneStep) {
  t.keys.Tap(Key::Right);
  Poll();
  Poll();
  EXPECT_EQ(t->world.playerX, 5);
}

TEST_F(Keyboard, NoKeyLeavesTheStampOldSoEveryPassPolls) {
  t->stamps[Task::Keyboard] = 7;
  Poll();
  EXPECT_EQ(t->stamps[Task::Keyboard], 7);
}

TEST_F(Keyboard, DeadPlayerRestartsOnlyAfterTheExplosion) {
  t.WriteFile("p.quarzel", "#######\r\n#  *  #\r\n#######\r\n");
  t->world.packPath = "p.quarzel";
  NewGame(*t);
  RunMenuCommand(*t, MenuCommand::Restart);
  ASSERT_EQ(t->world.gameState, GameState::PlayerDead);
  t.keys.Press(Key::Right);
  Poll();
  EXPECT_EQ(t->world.gameState, GameState::PlayerDead) << "the explosion is still running";
  t->world.Anim(TileKind::Explosion).frame = 3;
  const double stamp = t->stamps[Task::Keyboard];
  Poll();
  EXPECT_EQ(t->world.gameState, GameState::Playing);
  EXPECT_EQ(t->stamps[Task::Keyboard], stamp) << "the restart renews no stamp";
  EXPECT_EQ(t->world.lives, 4);
  Poll();
  EXPECT_EQ(t->world.playerX, 5) << "the held key steps in the restarted level at once";
}

TEST(MainLoop, NextDueTimeCountsTheKeyboardOnlyWhileAKeySteps) {
  TestGame t;
  t.SetCave({"#####", "#*  #", "#####"});
  t->world.Anim(TileKind::Explosion).frame = 3;
  PassAt(t, 50);
  EXPECT_DOUBLE_EQ(NextDueTime(*t), 50.1);
  t.keys.Press(Key::Right);
  PassAt(t, 50.05);  // the keyboard is polled on every pass while no key is stepping
  EXPECT_DOUBLE_EQ(NextDueTime(*t), 50.1);
  EXPECT_EQ(t->stamps[Task::Keyboard], 50.05);

  // The held key steps again before any other task falls due.
  PassAt(t, 50.1);
  EXPECT_DOUBLE_EQ(NextDueTime(*t), 50.15);
  EXPECT_DOUBLE_EQ(NextWakeTime(*t), 50.15);
  PassAt(t, NextWakeTime(*t));
  EXPECT_EQ(t->world.playerX, 4) << "the loop woke for the step";
}

// Tasks that fall due close together wake the loop once; none waits longer
// than a tenth of its period for the others.
TEST(MainLoop, NextWakeTimeGathersTasksThatFallDueTogether) {
  struct Due {
    Task task;
    double period;
    double at;
  };
  struct Case {
    const char* what;
    std::vector<Due> due;  // the other tasks fall due a second later
    double wake;
  };
  const Due animations{Task::Animations, PeriodOf(Task::Animations), 100.1};
  const Due explosions{Task::Explosions, PeriodOf(Task::Explosions), 100.1};
  const Due status{Task::Status, PeriodOf(Task::Status), 100.1};
  const auto gravityAt = [](double at) { return Due{Task::Gravity, PeriodOf(Task::Gravity), at}; };
  const auto enemiesAt = [](double at) { return Due{Task::Enemies, PeriodOf(Task::Enemies), at}; };
  const Case cases[] = {
      {"drifted a little apart", {animations, gravityAt(100.1004)}, 100.1004},
      {"further apart than a tenth of the period", {animations, gravityAt(100.115)}, 100.1},
      {"an explosion waits a millisecond at most",
       {explosions, {Task::Animations, PeriodOf(Task::Animations), 100.102}},
       100.1},
      {"a longer period waits longer", {status, gravityAt(100.12)}, 100.12},
      {"each task gathered limits the wait", {animations, gravityAt(100.108), enemiesAt(100.115)}, 100.108},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    t.SetCave({"#####", "#*  #", "#####"});
    t.clock.now = 100;
    const bool exploding =
        std::any_of(c.due.begin(), c.due.end(), [](const Due& d) { return d.task == Task::Explosions; });
    t->world.Anim(TileKind::Explosion).frame = exploding ? 0 : 3;
    for (const Task task : RuleTasks()) t->stamps[task] = 101;
    for (const Due& d : c.due) t->stamps[d.task] = d.at - d.period;
    EXPECT_DOUBLE_EQ(NextWakeTime(*t), c.wake);
    EXPECT_DOUBLE_EQ(NextDueTime(*t), 100.1) << "the first task still falls due first";
  }
}

}  // namespace
}  // namespace quarzel
