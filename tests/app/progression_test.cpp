#include "app/progression.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/level_loading.h"
#include "app/menu_commands.h"
#include "persist/settings.h"
#include "render/sound.h"
#include "test_support.h"
#include "world/text_codec.h"

namespace quarzel {
namespace {

using testing::TestGame;

// A pack of `levels` levels, level k holding k crystals to tell them apart.
std::string NumberedPack(int levels) {
  std::string pack;
  for (int k = 1; k <= levels; ++k) pack += "#*" + std::string(static_cast<std::size_t>(k), '7') + "#\r\n\r\n";
  return pack;
}

class Progression : public ::testing::Test {
 protected:
  void SetUp() override {
    t.WriteFile("p.quarzel", NumberedPack(5));
    t->world.packPath = "p.quarzel";
  }
  void Load(int level) {
    NewGame(*t);
    if (level > 1) LoadLevel(*t, static_cast<std::int16_t>(level), "p.quarzel");
  }
  TestGame t;
};

TEST_F(Progression, CompletingALevelKeepsScoreAndLives) {
  Load(3);
  t->world.score = 42;
  t->world.lives = 2;
  GoToLevel(*t, LevelStep::Completed);
  EXPECT_EQ(t->world.levelNumber, 4);
  EXPECT_EQ(t->world.crystalsNeeded, 4);
  EXPECT_EQ(t->world.score, 42);
  EXPECT_EQ(t->world.lives, 2);
  EXPECT_EQ(t.sound.requests, std::vector<std::string>{"nextlev.wav"});
}

TEST_F(Progression, LastLevelCompletedEndsThePackWithABonus) {
  Load(5);
  t->world.score = 10;
  t->world.lives = 2;
  GoToLevel(*t, LevelStep::Completed);
  ASSERT_EQ(t.ui.messages.size(), 1u);
  EXPECT_EQ(t.ui.messages[0],
            "Все!: Поздравляю! Все уровни пройдены.\r\nПосмотреть, какие еще остались наборы уровней, можно, "
            "выбрав меню Уровень/Набор уровней (Ctrl+L).");
  ASSERT_EQ(t.ui.hiscoresShown.size(), 1u);  // the hiscore check ran
  // It ran on the score with 100 for each life left, and the lives spent.
  EXPECT_EQ(t.ui.asked.size(), 1u);
  EXPECT_EQ(t.ui.hiscoresShown[0][0].second, 210);
  EXPECT_EQ(t->world.levelNumber, 1);
  EXPECT_EQ(t->world.score, 0);
  EXPECT_EQ(t->world.lives, 5);
}

// A level number is 16-bit: a pack of 32767 levels (and more) ends at level
// 32767 exactly as a shorter pack ends at its last level.
TEST(ProgressionAtTheLastLevelNumber, ThePackEndsThere) {
  TestGame t;
  // Level 1, 32765 empty levels, level 32767 and one more.
  t.WriteFile("long.quarzel", NumberedPack(1) + std::string(32765, '\n') + "#*e#\r\n\r\n#*e#\r\n\r\n");
  t->world.packPath = "long.quarzel";
  NewGame(*t);
  LoadLevel(*t, 32767, "long.quarzel");
  ASSERT_EQ(t->world.gameState, GameState::Playing);
  ASSERT_EQ(t->world.levelNumber, 32767);

  RunMenuCommand(*t, MenuCommand::NextLevel);
  EXPECT_EQ(t->world.levelNumber, 32767) << "Next on the last level reloads it";
  EXPECT_EQ(t->world.gameState, GameState::Playing);

  t->world.score = 10;
  t->world.lives = 2;
  t.ui.answer = "Z";
  GoToLevel(*t, LevelStep::Completed);
  ASSERT_EQ(t.ui.messages.size(), 1u);
  EXPECT_TRUE(t.ui.messages[0].starts_with("Все!")) << t.ui.messages[0];
  ASSERT_EQ(t.ui.hiscoresShown.size(), 1u);
  EXPECT_EQ(t.ui.hiscoresShown[0][0], std::make_pair(std::string("Z"), 210));
  EXPECT_EQ(t->world.levelNumber, 1);
}

TEST_F(Progression, JumpsResetScoreAndLives) {
  struct Case {
    const char* name;
    int from;
    MenuCommand command;
    int expectLevel;
  };
  const Case cases[] = {
      {"next on the last level reloads it", 5, MenuCommand::NextLevel, 5},
      {"previous on level 3 loads level 2", 3, MenuCommand::PreviousLevel, 2},
      {"previous on level 1 stays on level 1", 1, MenuCommand::PreviousLevel, 1},
  };
  for (const Case& c : cases) {
    Load(c.from);
    t->world.score = 77;
    t->world.lives = 1;
    RunMenuCommand(*t, c.command);
    EXPECT_EQ(t->world.levelNumber, c.expectLevel) << c.name;
    EXPECT_EQ(t->world.crystalsNeeded, c.expectLevel) << c.name;
    EXPECT_EQ(t->world.score, 0) << c.name;
    EXPECT_EQ(t->world.lives, 5) << c.name;
    EXPECT_EQ(t->world.gameState, GameState::Playing) << c.name;
  }
}

TEST_F(Progression, RestartAfterDeathReplaysOrEndsTheGame) {
  Load(2);
  t->world.score = 30;
  t->world.lives = 3;
  RestartAfterDeath(*t);
  EXPECT_EQ(t->world.levelNumber, 2);
  EXPECT_EQ(t->world.lives, 3);
  EXPECT_EQ(t->world.score, 30);
  EXPECT_TRUE(t.ui.hiscoresShown.empty());

  t->world.lives = -1;  // game over
  RestartAfterDeath(*t);
  EXPECT_EQ(t.ui.hiscoresShown.size(), 1u);
  EXPECT_EQ(t->world.levelNumber, 2);
  EXPECT_EQ(t->world.lives, 5);
  EXPECT_EQ(t->world.score, 0);
}

TEST(ProgressionEmptyPack, StaysWithoutALevel) {
  TestGame t;
  t.WriteFile("empty.quarzel", "");
  t->world.packPath = "empty.quarzel";
  NewGame(*t);
  EXPECT_EQ(t->world.gameState, GameState::NoLevel);
  EXPECT_TRUE(t.ui.messages.empty());
}

TEST(MenuCommands, PauseKeepsTheStateItInterrupted) {
  for (const GameState before : {GameState::Playing, GameState::NoLevel, GameState::PlayerDead}) {
    TestGame t;
    t->world.gameState = before;
    RunMenuCommand(*t, MenuCommand::Pause);
    EXPECT_EQ(t->world.gameState, GameState::Halted);
    RunMenuCommand(*t, MenuCommand::Pause);
    EXPECT_EQ(t->world.gameState, before);
  }
}

TEST(MenuCommands, ChoosersLeaveTheirStates) {
  TestGame t;
  t.WriteFile("a.quarzel", "#*7#\r\n\r\n#*77#\r\n\r\n");
  t.WriteFile("b.quarzel", "#*777#\r\n");
  t.WriteFile("notes.txt", "");
  t->world.packPath = "a.quarzel";
  NewGame(*t);

  t->world.gameState = GameState::PlayerDead;
  t.ui.levelChoice.reset();  // Cancel
  RunMenuCommand(*t, MenuCommand::ChooseLevel);
  EXPECT_EQ(t->world.gameState, GameState::Playing);
  t.ui.levelChoice = 2;
  RunMenuCommand(*t, MenuCommand::ChooseLevel);
  EXPECT_EQ(t->world.levelNumber, 2);
  EXPECT_EQ(t->world.crystalsNeeded, 2);

  t.ui.packChoice = {PackChoiceKind::Closed, {}};
  RunMenuCommand(*t, MenuCommand::ChoosePack);
  EXPECT_EQ(t->world.gameState, GameState::Halted);
  EXPECT_EQ(t.ui.offeredPacks, (std::vector<std::string>{"a.quarzel", "b.quarzel"}));
  RunMenuCommand(*t, MenuCommand::Pause);  // Pause was never used: restores 0
  EXPECT_EQ(t->world.gameState, GameState::Playing);

  t.ui.packChoice = {PackChoiceKind::Cancelled, {}};
  RunMenuCommand(*t, MenuCommand::ChoosePack);
  EXPECT_EQ(t->world.gameState, GameState::Playing);
  EXPECT_EQ(t->world.levelNumber, 2);

  t.ui.packChoice = {PackChoiceKind::Chosen, "b.quarzel"};
  RunMenuCommand(*t, MenuCommand::ChoosePack);
  EXPECT_EQ(t->world.packPath, "b.quarzel");
  EXPECT_EQ(t->world.levelNumber, 1);
  EXPECT_EQ(t->world.crystalsNeeded, 3);
}

TEST(MenuCommands, SoundSwitchFollowsItsThreeStates) {
  TestGame t;
  std::filesystem::create_directories(t.folder / "sound");
  t.WriteFile("sound/crystal.wav", "RIFF");
  RunMenuCommand(*t, MenuCommand::SoundOnOff);  // undecided stays undecided
  EXPECT_EQ(t->soundSwitch, SoundSwitch::Undecided);
  PlaySound(*t, Sound::Fall);  // the first request decides: off, "fall.wav" is missing
  EXPECT_EQ(t->soundSwitch, SoundSwitch::Off);
  PlaySound(*t, Sound::Crystal);
  EXPECT_EQ(t.sound.plays, 0);
  RunMenuCommand(*t, MenuCommand::SoundOnOff);
  PlaySound(*t, Sound::Crystal);  // decides afresh: on
  EXPECT_EQ(t->soundSwitch, SoundSwitch::On);
  RunMenuCommand(*t, MenuCommand::SoundOnOff);
  EXPECT_EQ(t->soundSwitch, SoundSwitch::Off);
  PlaySound(*t, Sound::Crystal);
  EXPECT_EQ(t.sound.plays, 1);
  EXPECT_EQ(*t.sound.lastPlayed, t.folder / "sound" / "crystal.wav");
  EXPECT_EQ(t.sound.requests.size(), 4u);  // every request is seen, played or not
}

TEST(MenuCommands, EditorFailureIsShownAndSolutionAppears) {
  TestGame t;
  t->world.packPath = "my pack; rm -rf.quarzel";
  t->world.solutionText = "Идите вниз";
  t.ui.editorAnswer = Failure{"no editor"};
  RunMenuCommand(*t, MenuCommand::EditPack);
  ASSERT_EQ(t.ui.editedFiles.size(), 1u);
  EXPECT_EQ(t.ui.editedFiles[0], t.folder / "my pack; rm -rf.quarzel");
  RunMenuCommand(*t, MenuCommand::Solution);
  ASSERT_EQ(t.ui.messages.size(), 2u);
  EXPECT_NE(t.ui.messages[0].find("no editor"), std::string::npos);
  EXPECT_EQ(t.ui.messages[1], "Решение: Идите вниз");
}

TEST(Settings, ReadsTheFirstField) {
  struct Case {
    const char* content;
    const char* value;
  };
  const Case cases[] = {
      {"/levels/my pack.quarzel\r\n", "/levels/my pack.quarzel"},
      {"   x.quarzel\r\n", "x.quarzel"},
      {"\"/levels/a,b.quarzel\"\r\n", "/levels/a,b.quarzel"},
      {"/levels/a,b.quarzel\r\n", "/levels/a"},
      {"\"unterminated", "unterminated"},
      {"", ""},
      {"   \r\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadSettingsValue(c.content), c.value) << c.content;
}

TEST(Settings, WritesWhatItReadsBack) {
  for (const char* path : {"Quarzel.quarzel", "/a,b.quarzel", " lead.quarzel", "/п/пак.quarzel"}) {
    const std::string line = SettingsLine(path);
    EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
    EXPECT_EQ(ReadSettingsValue(line), path);
  }
  EXPECT_EQ(SettingsLine("Quarzel.quarzel"), "Quarzel.quarzel\r\n");
  EXPECT_EQ(PackPathFromArguments({"\"/my", "pack.quarzel\""}), "/my pack.quarzel");
  EXPECT_EQ(PackPathFromArguments({"a\"b\"c"}), "abc");
}

TEST(Settings, StartUpChoosesThePackAndShutDownStoresIt) {
  TestGame t;
  t->folders.settings = t.folder / "quarzel.ini";
  t.WriteFile("Quarzel.quarzel", "*#\r\n");
  StartUp(*t, "");
  EXPECT_EQ(t->world.packPath, "Quarzel.quarzel");  // no settings file: the default
  EXPECT_EQ(t->world.gameState, GameState::Playing);

  t->world.packPath = "/p/мой пак.quarzel";
  const Result<> written = ShutDown(*t);
  ASSERT_TRUE(written) << written.error();
  TestGame next;
  next->folders.settings = t->folders.settings;
  StartUp(*next, "");
  EXPECT_EQ(next->world.packPath, "/p/мой пак.quarzel");
  StartUp(*next, "given.quarzel");
  EXPECT_EQ(next->world.packPath, "given.quarzel");

  t.WriteFile("quarzel.ini", "");  // empty: the default pack
  StartUp(*next, "");
  EXPECT_EQ(next->world.packPath, "Quarzel.quarzel");
}

// The game started from a folder other than its own with a relative path:
// the file in the current folder wins, else the program folder's.
TEST(Settings, CommandLinePathIsFoundFromTheCurrentFolderFirst) {
  TestGame t;
  const std::filesystem::path current = t.folder / "here";
  std::filesystem::create_directories(current / "sub");
  std::ofstream(current / "sub" / "mine.quarzel", std::ios::binary) << ";name=Здесь\r\n*#\r\n";
  std::ofstream(current / "Both.quarzel", std::ios::binary) << ";name=Тоже здесь\r\n*#\r\n";
  t.WriteFile("Both.quarzel", ";name=Рядом с игрой\r\n*#\r\n");
  t.WriteFile("Quarzel.quarzel", ";name=Своя\r\n*#\r\n");
  struct Case {
    std::string argument;
    std::string caption;  // of the level loaded, empty: none loads
  };
  const Case cases[] = {
      {"sub/mine.quarzel", "Quarzel - Здесь"},
      {"./sub/../sub/mine.quarzel", "Quarzel - Здесь"},
      {"Both.quarzel", "Quarzel - Тоже здесь"},
      {"Quarzel.quarzel", "Quarzel - Своя"},
      {PathToUtf8(t.folder / "Quarzel.quarzel"), "Quarzel - Своя"},
      {"missing.quarzel", ""},
  };
  for (const Case& c : cases) {
    TestGame game;
    game->folders.program = t.folder;
    StartUp(*game, PackPathFromCurrentFolder(c.argument, current));
    EXPECT_EQ(game->levelLoaded ? game->caption : "", c.caption) << c.argument;
  }
  EXPECT_EQ(PackPathFromCurrentFolder("", current), "");
}

}  // namespace
}  // namespace quarzel
