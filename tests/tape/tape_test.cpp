// Games recorded on tape through scripted ports play back to the same
// draws, sounds, status lines and world; damaged tapes are refused with a
// reason, and a tape that no longer matches its game is told apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>
#include <set>

#include "app/level_loading.h"
#include "app/main_loop.h"
#include "tape/tape_bytes.h"
#include "tape/tape_format.h"
#include "tape/tape_player.h"
#include "tape/tape_reader.h"
#include "tape/tape_stats.h"
#include "tape/tape_tokens.h"
#include "tape_test_support.h"
#include "world/pack_loader.h"
#include "world/text_codec.h"

namespace quarzel {
namespace {

using testing::RecordedSession;
using testing::Replayed;
using testing::TestGame;

const std::filesystem::path kSourceDir = PathFromUtf8(QUARZEL_SOURCE_DIR);

struct ShippedLevel {
  std::string pack;
  int level;
};

void PrintTo(const ShippedLevel& l, std::ostream* out) {
  *out << l.pack << " level " << l.level;
}

std::vector<ShippedLevel> AllShippedLevels() {
  std::vector<std::string> packs;
  for (const auto& entry : std::filesystem::directory_iterator(kSourceDir / "assets")) {
    if (entry.path().extension() == ".quarzel") packs.push_back(PathToUtf8(entry.path().stem()));
  }
  std::sort(packs.begin(), packs.end());
  std::vector<ShippedLevel> levels;
  for (const std::string& pack : packs) {
    TestGame t;
    const std::string path = PathToUtf8(kSourceDir / "assets" / (pack + ".quarzel"));
    for (int n = 1;; ++n) {
      LoadLevel(*t, static_cast<std::int16_t>(n), path);
      if (t->world.gameState == GameState::NoLevel) break;
      levels.push_back({pack, n});
    }
  }
  return levels;
}

// A replay's log is the stretch of the recorded log its tape covers. A tape
// that a new pack ended stops before the choice, whose new game the recorded
// stretch still holds.
void ExpectSameShow(const RecordedSession& s, std::size_t tape, const Replayed& r, bool endedByNewPack = false) {
  const testing::MemoryShelf::Kept& k = s.shelf.tapes.at(tape);
  ASSERT_TRUE(r.read) << r.error;
  EXPECT_TRUE(r.inStep);
  std::string recorded = s.show.text.substr(k.logBegin, k.logEnd - k.logBegin);
  if (endedByNewPack) recorded.resize(std::min(recorded.size(), r.log.size()));
  EXPECT_EQ(r.log.size(), recorded.size());
  const auto [at, unused] = std::mismatch(r.log.begin(), r.log.end(), recorded.begin(), recorded.end());
  EXPECT_TRUE(r.log == recorded) << "first difference at byte " << (at - r.log.begin()) << ":\n"
                                 << r.log.substr(static_cast<std::size_t>(at - r.log.begin()), 200);
  EXPECT_EQ(r.result, k.summary.result);
}

class ShippedLevelTape : public ::testing::TestWithParam<ShippedLevel> {};

TEST_P(ShippedLevelTape, PlaysBackToTheSameGame) {
  const ShippedLevel& l = GetParam();
  TestGame t;
  std::filesystem::copy_file(kSourceDir / "assets" / (l.pack + ".quarzel"), t.folder / "pack.quarzel");
  RecordedSession s(t.folder);
  s.Start("pack.quarzel");
  s.show.levelChoice = static_cast<std::int16_t>(l.level);
  s.Menu(MenuCommand::ChooseLevel);
  // Passes some 7 ms apart, off the millisecond, as a real clock gives them.
  s.PlayRandomly(0.0004, 20, 0.0071, static_cast<std::uint32_t>(l.level));
  s.Stop();

  ASSERT_GE(s.shelf.tapes.size(), 1u);
  for (std::size_t i = 0; i < s.shelf.tapes.size(); ++i) {
    SCOPED_TRACE("tape " + std::to_string(i));
    const Replayed r = testing::Replay(s.Tape(i), t.folder);
    ExpectSameShow(s, i, r);
    EXPECT_TRUE(r.endState == s.shelf.tapes[i].endState) << "the world differs at the end";
  }
}

INSTANTIATE_TEST_SUITE_P(Packs, ShippedLevelTape, ::testing::ValuesIn(AllShippedLevels()),
                         [](const ::testing::TestParamInfo<ShippedLevel>& each) {
                           std::string name = each.param.pack + "_" + std::to_string(each.param.level);
                           for (char& c : name) {
                             if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
                           }
                           return name;
                         });

using testing::kTwoLevels;
using testing::WalkRight;

TEST(Tape, EndsWithTheGameAtTheEndOfThePackAndProvesTheHiscore) {
  TestGame t;
  t.WriteFile("two.quarzel", kTwoLevels);
  RecordedSession s(t.folder);
  s.Start("two.quarzel");
  WalkRight(s, 0, 1.5);
  s.Stop();

  // The next tape begins where the first game ended, with the new game.
  ASSERT_GE(s.shelf.tapes.size(), 2u);
  const testing::MemoryShelf::Kept& first = s.shelf.tapes[0];
  ASSERT_FALSE(s.show.tables.empty());
  const HiscoreEntry& entered = s.show.tables[0].entries[0];
  EXPECT_TRUE(first.summary.enteredHiscores);
  EXPECT_GT(first.summary.result.score, 0);
  EXPECT_EQ(first.summary.result.score, entered.score);
  EXPECT_EQ(entered.name, "Игрок");
  for (std::size_t i = 0; i < s.shelf.tapes.size(); ++i) {
    SCOPED_TRACE("tape " + std::to_string(i));
    const Replayed r = testing::Replay(s.Tape(i), t.folder);
    ExpectSameShow(s, i, r);
    EXPECT_TRUE(r.endState == s.shelf.tapes[i].endState);
  }
  EXPECT_FALSE(s.shelf.tapes.back().summary.enteredHiscores);

  // The replay shows the tables as the game did, whatever the file holds
  // now: none, or one the result would not enter. It writes no file, not
  // even an empty one.
  const std::filesystem::path table = t.folder / "two.quarzel.hs";
  ASSERT_TRUE(std::filesystem::exists(table));
  std::filesystem::remove(table);
  ExpectSameShow(s, 0, testing::Replay(s.Tape(0), t.folder));
  EXPECT_FALSE(std::filesystem::exists(table));
  HiscoreTable best;
  for (const std::int32_t score : {900, 800, 700, 600, 500}) s.hiscores.Enter(table, {"Мастер", score}, best);
  ExpectSameShow(s, 0, testing::Replay(s.Tape(0), t.folder));
}

// A name longer than a tape's text is cut between two characters: the tape
// stays UTF-8, and is read and played.
TEST(Tape, CutsAnOverlongNameBetweenCharacters) {
  TestGame t;
  t.WriteFile("two.quarzel", kTwoLevels);
  RecordedSession s(t.folder);
  s.show.name = "a";
  for (int i = 0; i < 40000; ++i) s.show.name += "Ж";
  s.Start("two.quarzel");
  WalkRight(s, 0, 1.5);
  s.Stop();
  ASSERT_TRUE(s.shelf.tapes.at(0).summary.enteredHiscores);
  const Replayed r = testing::Replay(s.Tape(0), t.folder);
  ExpectSameShow(s, 0, r);
}

TEST(Tape, EndsWithTheGameWhenTheLastLifeIsLost) {
  TestGame t;
  t.WriteFile("two.quarzel", kTwoLevels);
  RecordedSession s(t.folder);
  s.Start("two.quarzel");
  double now = 0;
  // Restart blows the player up; a key after the blast begins the level again.
  for (int death = 0; death < 6; ++death) {
    s.Menu(MenuCommand::Restart);
    for (const double end = now + 1; now < end; now += 0.01) s.Pass(now);
    s.keys.Tap(Key::Space);
    for (const double end = now + 0.5; now < end; now += 0.01) s.Pass(now);
  }
  s.Stop();

  ASSERT_EQ(s.shelf.tapes.size(), 2u);
  EXPECT_EQ(s.shelf.tapes[0].summary.result.lives, -1);
  EXPECT_FALSE(s.shelf.tapes[0].summary.enteredHiscores);  // a score of 0 enters no table
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE("tape " + std::to_string(i));
    const Replayed r = testing::Replay(s.Tape(i), t.folder);
    ExpectSameShow(s, i, r);
    EXPECT_TRUE(r.endState == s.shelf.tapes[i].endState);
  }
}

// A level's header may make its magic wall last for ever, or no time at all:
// the tape of its game starts with that duration, and plays.
TEST(Tape, KeepsAMagicWallThatLastsForEverOrNoTime) {
  for (const char* header : {"%1e400", "%-1e400"}) {
    SCOPED_TRACE(header);
    TestGame t;
    t.WriteFile("wall.quarzel", std::string(header) + "\r\n#####\r\n#*m e#\r\n#####\r\n\r\n");
    RecordedSession s(t.folder);
    s.Start("wall.quarzel");
    ASSERT_FALSE(std::isfinite(s.game.world.magicWallDuration));
    WalkRight(s, 0, 0.3);
    s.Stop();
    const Replayed r = testing::Replay(s.Tape(0), t.folder);
    ExpectSameShow(s, 0, r);
  }
}

// Which menu commands end the tape under way, and that the dialogs'
// answers on a tape play back.
TEST(Tape, BeginsAnewWithANewGameOrPackAndKeepsOtherCommands) {
  struct Case {
    const char* name;
    MenuCommand command;
    PackChoiceKind packAnswer;
    std::size_t tapes;
  };
  const Case cases[] = {
      {"new game", MenuCommand::NewGame, PackChoiceKind::Cancelled, 2},
      {"another pack", MenuCommand::ChoosePack, PackChoiceKind::Chosen, 2},
      {"pack dialog cancelled", MenuCommand::ChoosePack, PackChoiceKind::Cancelled, 1},
      {"pack dialog closed", MenuCommand::ChoosePack, PackChoiceKind::Closed, 1},
      {"level chooser", MenuCommand::ChooseLevel, PackChoiceKind::Cancelled, 1},
      {"next level", MenuCommand::NextLevel, PackChoiceKind::Cancelled, 1},
      {"pause", MenuCommand::Pause, PackChoiceKind::Cancelled, 1},
      {"hiscores", MenuCommand::Hiscores, PackChoiceKind::Cancelled, 1},
      {"edit pack", MenuCommand::EditPack, PackChoiceKind::Cancelled, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame t;
    t.WriteFile("two.quarzel", kTwoLevels);
    t.WriteFile("other.quarzel", kTwoLevels);
    RecordedSession s(t.folder);
    s.show.levelChoice = 2;
    s.show.packChoice = PackChoice{c.packAnswer, "other.quarzel"};
    s.Start("two.quarzel");
    WalkRight(s, 0, 0.15);
    s.Menu(c.command);
    WalkRight(s, 0.5, 0.15);
    s.Stop();
    ASSERT_EQ(s.shelf.tapes.size(), c.tapes);
    for (std::size_t i = 0; i < c.tapes; ++i) {
      SCOPED_TRACE("tape " + std::to_string(i));
      const bool endedByNewPack = i == 0 && c.packAnswer == PackChoiceKind::Chosen;
      ExpectSameShow(s, i, testing::Replay(s.Tape(i), t.folder), endedByNewPack);
    }
    EXPECT_EQ(s.shelf.tapes.back().summary.packPath,
              c.packAnswer == PackChoiceKind::Chosen ? "other.quarzel" : "two.quarzel");
  }
}

// Random play mixed with every menu command that goes on tape, on the
// shipped pack: whatever the mix, every tape plays back to the same show.
TEST(Tape, PlaysBackAnyMixOfPlayAndMenuCommands) {
  const MenuCommand commands[] = {MenuCommand::NewGame,    MenuCommand::Pause,       MenuCommand::SoundOnOff,
                                  MenuCommand::Hiscores,   MenuCommand::NextLevel,   MenuCommand::PreviousLevel,
                                  MenuCommand::Restart,    MenuCommand::ChooseLevel, MenuCommand::EditPack,
                                  MenuCommand::ChoosePack, MenuCommand::Solution,    MenuCommand::About};
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TestGame t;
    std::filesystem::copy_file(kSourceDir / "assets" / "Quarzel.quarzel", t.folder / "pack.quarzel");
    RecordedSession s(t.folder);
    std::mt19937 dice(seed);
    s.show.levelChoice = static_cast<std::int16_t>(1 + dice() % 5);
    s.show.packChoice = PackChoice{dice() % 2 == 0 ? PackChoiceKind::Cancelled : PackChoiceKind::Closed, {}};
    s.Start("pack.quarzel");
    double now = 0.0003;
    for (int round = 0; round < 8; ++round) {
      s.PlayRandomly(now, now + 1.5, 0.0093, seed * 100 + static_cast<std::uint32_t>(round));
      now += 1.5;
      s.Menu(commands[dice() % std::size(commands)]);
    }
    s.Stop();
    for (std::size_t i = 0; i < s.shelf.tapes.size(); ++i) {
      SCOPED_TRACE("tape " + std::to_string(i));
      const Replayed r = testing::Replay(s.Tape(i), t.folder);
      ExpectSameShow(s, i, r);
      EXPECT_TRUE(r.endState == s.shelf.tapes[i].endState);
    }
  }
}

// ---- Damaged tapes -----------------------------------------------------------

using testing::Framed;
using testing::ShortTape;
using testing::TapeParts;

std::string WithByte(std::string bytes, std::size_t at, char value) {
  bytes.at(at) = value;
  return bytes;
}

TEST(DamagedTape, IsRefusedWithItsReason) {
  TestGame t;
  t.WriteFile("two.quarzel", kTwoLevels);
  const TapeParts p = ShortTape(t.folder);
  const Result<tape::Tape> reframed = tape::ParseTape(p.header + Framed(p.stream));
  ASSERT_TRUE(reframed) << reframed.error();

  std::string tenMillionSteps = p.stream.substr(0, p.stream.rfind(static_cast<char>(tape::token::kEnd)));
  tape::PutU8(tenMillionSteps, tape::token::kEnd);
  for (const std::int64_t v : {1, 0, 5}) tape::PutSignedVarint(tenMillionSteps, v);
  tape::PutVarint(tenMillionSteps, 10'000'000);
  std::string absurdBlock = p.header;
  tape::PutU32(absurdBlock, 0xFFFFFFF0u);
  tape::PutU32(absurdBlock, 0);
  std::string version1 = p.bytes;
  version1[tape::kMagic.size()] = 1;
  // The first step's token and its reading, the absolute time of the tape's start.
  const std::size_t firstReadingEnd = 1 + 9;
  ASSERT_EQ(p.stream[1], static_cast<char>(tape::token::kAbsoluteTime));
  const std::string twoReadings = p.stream.substr(0, firstReadingEnd) + static_cast<char>(tape::token::kSameTime) +
                                  p.stream.substr(firstReadingEnd);
  std::string hugeHeader = p.bytes;
  for (std::size_t i = 0; i < 4; ++i) hugeHeader[tape::kMagic.size() + 2 + i] = static_cast<char>(0xFF);
  // An answer in the first step, which a hostile tape may hold anywhere.
  ASSERT_EQ(p.stream[0], static_cast<char>(tape::token::kPass));
  const auto withAnswer = [&](std::uint8_t token, const std::string& after) {
    std::string answer(1, static_cast<char>(token));
    answer += after;
    return p.header + Framed(p.stream.substr(0, 1) + answer + p.stream.substr(1));
  };
  const auto text = [](const std::string& bytes) {
    std::string out;
    tape::PutText(out, bytes);
    return out;
  };
  const auto withPackPath = [&](const std::string& path) {
    Result<tape::Tape> tape = tape::ParseTape(p.bytes);
    tape->packPath = path;
    return testing::TapeBytes(*tape);
  };
  std::string levelBelowOne = "\x01";
  tape::PutSignedVarint(levelBelowOne, -2);

  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", "", "not a Quarzel tape"},
      {"garbage", "garbage garbage garbage garbage", "not a Quarzel tape"},
      {"magic only", std::string(tape::kMagic), "cut short in its header"},
      {"an older format", version1, "the tape is of format version 1; this game plays versions 2 to 3"},
      {"a header of gigabytes", hugeHeader, "more than a header may hold"},
      {"no blocks", p.header, "has no end"},
      {"an absurd block", absurdBlock, "more than a block may hold"},
      {"a damaged block", WithByte(p.bytes, p.bytes.size() - 3, 0x7F), "is damaged"},
      {"ten million steps claimed", p.header + Framed(tenMillionSteps), "claims 10000000 steps"},
      {"bytes that are no token", p.header + Framed(std::string(1, '\x00') + p.stream), "damaged"},
      {"something after the end", p.header + Framed(p.stream + p.stream), "follows its end"},
      {"a reading before any step", p.header + Framed(std::string(1, '\x81') + p.stream), "outside any step"},
      {"a name for the table that is not UTF-8", withAnswer(tape::token::kTextAnswer, text("\xC0\xAF")),
       "an answer that is not UTF-8"},
      {"an editor's reason that is not UTF-8", withAnswer(tape::token::kEditorAnswer, "\x01" + text("\xFF")),
       "an answer that is not UTF-8"},
      {"a pack's name with a NUL", withAnswer(tape::token::kPackAnswer, "\x01" + text(std::string("a\0b", 3))),
       "holds a NUL"},
      {"a level below the first chosen", withAnswer(tape::token::kLevelAnswer, levelBelowOne),
       "the level chooser's answer -2"},
      {"a pack path that is not UTF-8", withPackPath("\xFF.quarzel"), "pack path is not UTF-8"},
      {"a pack path with a NUL", withPackPath(std::string("two.quarzel\0", 12)), "holds a NUL"},
      {"a step without its clock reading", p.header + Framed(static_cast<char>(tape::token::kPass) + p.stream),
       "a step without its clock reading"},
      {"two clock readings in a step", p.header + Framed(twoReadings), "a second clock reading in one step"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<tape::Tape> read = tape::ParseTape(c.bytes);
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().find(c.reason), std::string::npos) << read.error();
  }
}

TEST(DamagedTape, CutAnywhereIsRefused) {
  TestGame t;
  t.WriteFile("two.quarzel", kTwoLevels);
  const TapeParts p = ShortTape(t.folder);
  for (std::size_t size = 0; size < p.bytes.size(); ++size) {
    const Result<tape::Tape> read = tape::ParseTape(std::string_view(p.bytes).substr(0, size));
    ASSERT_FALSE(read) << "cut at " << size;
    EXPECT_FALSE(read.error().empty());
  }
}

// A tape whose recorded key differs from what the game then did: the player
// walks elsewhere, and the checksum after the step tells.
TEST(DamagedTape, ThatNoLongerMatchesItsGameGoesOutOfStep) {
  TestGame t;
  t.WriteFile("two.quarzel", kTwoLevels);
  const TapeParts p = ShortTape(t.folder);
  std::string changed = p.stream;
  const std::size_t keyDown = changed.find(static_cast<char>(tape::token::kKeyDownBase + static_cast<int>(Key::Right)));
  ASSERT_NE(keyDown, std::string::npos);
  changed[keyDown] = static_cast<char>(tape::token::kKeyDownBase + static_cast<int>(Key::Up));
  const Replayed r = testing::Replay(p.header + Framed(changed), t.folder);
  ASSERT_TRUE(r.read) << r.error;
  EXPECT_FALSE(r.inStep);
  EXPECT_TRUE(testing::Replay(p.bytes, t.folder).inStep);
}

}  // namespace
}  // namespace quarzel

namespace quarzel {
namespace {

// ---- The tape of the game under way -------------------------------------------

TEST(TapeSoFar, PlaysToWhereTheGameIsAndTellsWhereTheAttemptBegan) {
  TestGame t;
  t.WriteFile("two.quarzel", testing::kTwoLevels);
  RecordedSession s(t.folder);
  s.Start("two.quarzel");
  testing::WalkRight(s, 0, 0.15);
  EXPECT_EQ(s.recorder.AttemptStep(), 0u) << "the first level was loaded before the tape began";
  s.Menu(MenuCommand::Restart);
  double now = 0.2;
  for (; now < 1.2; now += 0.01) s.Pass(now);
  s.keys.Tap(Key::Space);
  s.Pass(now);
  const std::uint64_t attempt = s.recorder.AttemptStep();
  for (now += 0.01; now < 1.5; now += 0.01) s.Pass(now);

  const std::string soFar = s.recorder.TapeSoFar(s.game);
  const Replayed r = testing::Replay(soFar, t.folder);
  ASSERT_TRUE(r.read) << r.error;
  EXPECT_TRUE(r.inStep);
  EXPECT_TRUE(r.endState == testing::StateOf(s.game));

  // The level is loaded again in the course of the attempt's first step.
  const Result<tape::Tape> tape = tape::ParseTape(soFar);
  ASSERT_TRUE(tape) << tape.error();
  testing::ShowLog show;
  tape::TapePlayer player(*tape, show);
  Game game(player.PortsWith(show, show), GameFolders{t.folder, {}, {}, {}, {}, {}});
  player.Start(game);
  show.text.clear();
  ASSERT_GT(attempt, 0u);
  while (player.StepsPlayed() + 1 < attempt) ASSERT_TRUE(player.Step(game));
  EXPECT_EQ(show.text.find("R "), std::string::npos);
  player.Step(game);
  EXPECT_NE(show.text.find("R "), std::string::npos);

  // Recording goes on as before.
  testing::WalkRight(s, now, 0.2);
  s.Stop();
  EXPECT_TRUE(testing::Replay(s.Tape(0), t.folder).inStep);
}

// The game's clock reads once a step: a game that looks at it more often
// records the same tape, and plays a tape back in step.
TEST(TapeRecorder, HowOftenTheGameReadsTheClockChangesNothing) {
  std::vector<std::string> tapes[2];
  for (const bool readsOften : {false, true}) {
    TestGame t;
    t.WriteFile("two.quarzel", testing::kTwoLevels);
    RecordedSession s(t.folder);
    if (readsOften) s.show.clockToRead = &s.game.ports.clock;
    s.Start("two.quarzel");
    s.PlayRandomly(0.0004, 3, 0.0071, 5);
    s.Menu(MenuCommand::Restart);
    testing::WalkRight(s, 3, 2);
    s.Stop();
    for (const testing::MemoryShelf::Kept& k : s.shelf.tapes) {
      tapes[readsOften].push_back(k.bytes);
      EXPECT_TRUE(testing::Replay(k.bytes, t.folder, !readsOften).inStep);
    }
  }
  EXPECT_TRUE(tapes[0] == tapes[1]);
}

// The loop that runs the passes waits on the platform's clock, which does
// not stand still: the time to wake comes in its terms.
TEST(TapeRecorder, ClockStandsStillWhileHeld) {
  TestGame t;
  t.WriteFile("two.quarzel", testing::kTwoLevels);
  RecordedSession s(t.folder);
  s.Start("two.quarzel");
  s.Pass(0.5);
  s.recorder.HoldClock();
  s.clock.now += 100;
  s.recorder.ResumeClock();
  const double wake = s.Pass(100.6);
  // The game saw a tenth of a second pass, not a hundred seconds.
  EXPECT_EQ(s.game.stamps[Task::Gravity], 1000.6);
  EXPECT_GT(wake, s.clock.now);
  EXPECT_LE(wake, s.clock.now + PeriodOf(Task::Keyboard));
  s.Stop();
  EXPECT_TRUE(testing::Replay(s.Tape(0), t.folder).inStep);
}

// The game closes from inside whatever dialog is open (a signal, the
// desktop's logout): the tape ends where the step under way began, plays
// back in step to the world as it was then, and the recorder writes nothing
// more, however the interrupted step and the game go on.
TEST(TapeRecorder, StoppedInsideADialogEndsTheTapeWhereItsStepBegan) {
  struct Case {
    const char* name;
    std::optional<MenuCommand> command;  // none: walk on to the end of the pack
    int dialog;                          // the dialog, counted from 1, inside which the game stops
    PackChoice packChoice;
  };
  const PackChoice cancelled{PackChoiceKind::Cancelled, {}};
  const Case cases[] = {
      {"hiscore table", MenuCommand::Hiscores, 1, cancelled},
      {"level chooser", MenuCommand::ChooseLevel, 1, cancelled},
      {"hint", MenuCommand::Solution, 1, cancelled},
      {"about box", MenuCommand::About, 1, cancelled},
      {"pack chooser", MenuCommand::ChoosePack, 1, cancelled},
      {"message about a chosen pack that cannot be opened", MenuCommand::ChoosePack, 2,
       PackChoice{PackChoiceKind::Chosen, "missing.quarzel"}},
      {"message about a new game's pack that is gone", MenuCommand::NewGame, 1, cancelled},
      {"message at the end of the pack", std::nullopt, 1, cancelled},
      {"name box at the end of the pack", std::nullopt, 2, cancelled},
      {"hiscore table at the end of the pack", std::nullopt, 3, cancelled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame t;
    t.WriteFile("two.quarzel", testing::kTwoLevels);
    RecordedSession s(t.folder);
    s.show.levelChoice = 2;
    s.show.packChoice = c.packChoice;
    s.Start("two.quarzel");
    testing::WalkRight(s, 0, 0.15);
    if (c.command == MenuCommand::NewGame) std::filesystem::remove(t.folder / "two.quarzel");

    bool stopped = false;
    s.show.dialogsOpened = 0;
    s.show.whileOpen = [&] {
      if (s.show.dialogsOpened != c.dialog) return;
      s.Stop();
      stopped = true;
    };
    std::string before;
    if (c.command) {
      before = testing::StateOf(s.game);
      s.Menu(*c.command);
    } else {
      s.keys.Press(Key::Right);
      for (double now = 0.2; !stopped && now < 2; now += 0.01) {
        before = testing::StateOf(s.game);
        s.Pass(now);
      }
    }
    ASSERT_TRUE(stopped);
    ASSERT_EQ(s.shelf.tapes.size(), 1u);
    const std::string written = s.Tape(0);

    // The game goes on to the end of a pack and a new game, unrecorded.
    s.show.whileOpen = nullptr;
    t.WriteFile("two.quarzel", testing::kTwoLevels);
    testing::WalkRight(s, 3, 1.5);
    s.Menu(MenuCommand::Hiscores);
    s.Menu(MenuCommand::NewGame);
    s.Stop();
    EXPECT_EQ(s.shelf.tapes.size(), 1u) << "a tape begun after the stop";
    EXPECT_TRUE(s.Tape(0) == written) << "bytes written after the stop";

    EXPECT_FALSE(s.shelf.tapes[0].summary.enteredHiscores);
    const Replayed r = testing::Replay(written, t.folder);
    ASSERT_TRUE(r.read) << r.error;
    EXPECT_TRUE(r.inStep);
    EXPECT_EQ(r.result, s.shelf.tapes[0].summary.result);
    EXPECT_TRUE(r.endState == before) << "the world differs from the one the step began with";
  }
}

}  // namespace
}  // namespace quarzel

namespace quarzel {
namespace {

// A game in practice rewound, in the block under way or back into blocks
// already written, and played on: its tape holds the game as if the seconds
// taken back were never played, and plays back in step to the game's end.
TEST(Tape, PracticeRewoundPlaysBackInStep) {
  struct Case {
    const char* what;
    double playedTo;
    double seconds;
    int rewinds;
    bool cutsWrittenBlocks;
  };
  const Case cases[] = {{"in the block under way", 8, 1.5, 1, false},
                        {"into written blocks", 70, 45, 1, true},
                        {"twice over", 30, 12, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    std::filesystem::copy_file(kSourceDir / "assets" / "Quarzel.quarzel", t.folder / "pack.quarzel");
    RecordedSession s(t.folder);
    s.Start("pack.quarzel");
    s.Menu(MenuCommand::Practice);
    s.PlayRandomly(0.0003, c.playedTo, 0.0071, 5);
    const std::size_t longest = s.shelf.tapes.back().bytes.size();
    for (int i = 0; i < c.rewinds; ++i) ASSERT_TRUE(s.recorder.Rewind(s.game, c.seconds));
    EXPECT_EQ(s.shelf.tapes.back().bytes.size() < longest, c.cutsWrittenBlocks);
    s.PlayRandomly(c.playedTo, c.playedTo + 5, 0.0071, 6);
    s.Stop();
    ASSERT_EQ(s.shelf.tapes.size(), 1u);
    EXPECT_TRUE(s.shelf.tapes[0].summary.practice);
    const Replayed r = testing::Replay(s.Tape(0), t.folder);
    ASSERT_TRUE(r.read) << r.error;
    EXPECT_TRUE(r.inStep);
    EXPECT_TRUE(r.endState == s.shelf.tapes[0].endState);
  }
}

// Only practice rewinds: a game that is not practice keeps every second.
TEST(Tape, OnlyPracticeRewinds) {
  TestGame t;
  std::filesystem::copy_file(kSourceDir / "assets" / "Quarzel.quarzel", t.folder / "pack.quarzel");
  RecordedSession s(t.folder);
  s.Start("pack.quarzel");
  s.PlayRandomly(0.0003, 3, 0.0071, 5);
  const std::string before = testing::StateOf(s.game);
  EXPECT_FALSE(s.recorder.Rewind(s.game, 1));
  EXPECT_TRUE(testing::StateOf(s.game) == before);
}

}  // namespace
}  // namespace quarzel

namespace quarzel {
namespace {

// An attempt that completes a level in its best time yet is kept as the
// level's record: a tape of its own from the attempt's start, after its
// random draws and its level's load, to the exit, which plays back in step.
TEST(Tape, ABestTimeIsKeptAsTheLevelsRecord) {
  TestGame t;
  // The first level holds amoeba that grows fast, so that the draws before
  // the record decide what the record's own draws grow.
  const std::string pack =
      ";name=One\r\n####################\r\n#*..7..e############\r\n#wwwwwwwwwwwwwwwwww#\r\n"
      "#x x x x x x x x x #\r\n# x x x x x x x x x#\r\n#x x x x x x x x x #\r\n"
      "# x x x x x x x x x#\r\n#x x x x x x x x x #\r\n# x x x x x x x x x#\r\n"
      "#x x x x x x x x x #\r\n# x x x x x x x x x#\r\n####################\r\n\r\n"
      "#######\r\n#*  e #\r\n#######\r\n\r\n";
  t.WriteFile("two.quarzel", pack);
  RecordedSession s(t.folder);
  s.game.folders.progress = t.folder / kProgressFileName;
  s.Start("two.quarzel");
  struct Attempt {
    double waits;  // before walking right
    bool record;
  };
  // The first completion, a slower one, a faster one.
  const Attempt attempts[] = {{0.3, true}, {0.9, false}, {0.1, true}};
  double now = 0.0003;
  for (const Attempt& a : attempts) {
    for (const double end = now + a.waits; now < end; now += 0.01) s.Pass(now);
    const std::size_t before = s.shelf.records.size();
    WalkRight(s, now, 0.8);
    now += 0.8;
    ASSERT_EQ(s.game.world.levelNumber, 2);
    EXPECT_EQ(s.shelf.records.size(), before + (a.record ? 1 : 0));
    s.Menu(MenuCommand::PreviousLevel);
  }
  s.Stop();
  ASSERT_EQ(s.shelf.records.size(), 2u);
  for (const auto& [summary, bytes] : s.shelf.records) {
    EXPECT_EQ(summary.levelNumber, 1);
    EXPECT_EQ(summary.linesHash, (*ReadPackLevel(t.folder / "two.quarzel", 1))->linesHash);
    const Result<tape::Tape> record = tape::ParseTape(bytes);
    ASSERT_TRUE(record) << record.error();
    EXPECT_EQ(record->kind, tape::TapeKind::Record);
    EXPECT_EQ(record->start.levelNumber, 1);
    const Replayed r = testing::Replay(bytes, t.folder);
    EXPECT_TRUE(r.inStep);
    EXPECT_EQ(r.result.level, 2);
  }
  const std::int64_t best = ReadProgress(t.folder / kProgressFileName).begin()->second.bestMs;
  const Result<tape::Tape> last = tape::ParseTape(s.shelf.records.back().second);
  ASSERT_TRUE(last);
  EXPECT_GT(last->draws, 0u) << "the amoeba drew before the attempt began";
  testing::ShowLog show;
  tape::TapePlayer player(*last, show);
  Game game(player.PortsWith(show, show), GameFolders{t.folder, {}, {}, {}, {}, {}});
  player.Start(game);
  while (player.Step(game)) {
  }
  EXPECT_EQ(player.NowMs() - player.StartMs(), best) << "the record lasts the best time";
}

// Every record proves its whole attempt, however its exit step falls: at the
// end of the pack, where the game's tape checks the world too, or on any pass
// around the game's check two seconds in (the walk takes a quarter of a
// second).
TEST(Tape, EveryRecordPlaysInStepToItsExit) {
  TestGame t;
  t.WriteFile("two.quarzel", testing::kTwoLevels);
  struct Case {
    double waits;        // before walking right
    double walks;        // through the first level, or both
    std::int16_t level;  // whose record is played
  };
  std::vector<Case> cases{{0, 1.5, 2}};
  for (double waits = 1.5; waits < 2.0; waits += 0.01) cases.push_back({waits, 0.8, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE("waits " + std::to_string(c.waits) + ", the record of level " + std::to_string(c.level));
    RecordedSession s(t.folder);
    s.game.folders.progress = t.folder / kProgressFileName;
    std::filesystem::remove(s.game.folders.progress);
    s.Start("two.quarzel");
    double now = 0.0003;
    for (const double end = now + c.waits; now < end; now += 0.01) s.Pass(now);
    WalkRight(s, now, c.walks);
    s.Stop();
    const auto record = std::find_if(s.shelf.records.begin(), s.shelf.records.end(),
                                     [&](const auto& kept) { return kept.first.levelNumber == c.level; });
    ASSERT_NE(record, s.shelf.records.end());
    const Replayed r = testing::Replay(record->second, t.folder);
    ASSERT_TRUE(r.read) << r.error;
    EXPECT_TRUE(r.inStep);
    // One check a step, as the players of earlier builds of the same rules
    // read a step's checks.
    const Result<tape::Tape> parsed = tape::ParseTape(record->second);
    ASSERT_TRUE(parsed);
    tape::TokenCursor cursor(parsed->stream);
    bool checked = false;
    while (const std::optional<tape::Token> token = cursor.Next()) {
      const bool check = token->kind == tape::TokenKind::Checksum;
      EXPECT_FALSE(check && checked) << "a second check at " << cursor.Offset();
      checked = check;
    }
  }
}

// Records kept before a record's check left out the game's check of the same
// step hold two after their exit step: each proves the world.
TEST(Tape, EveryCheckAfterAStepProvesTheWorld) {
  TestGame t;
  t.WriteFile("two.quarzel", testing::kTwoLevels);
  RecordedSession s(t.folder);
  s.game.folders.progress = t.folder / kProgressFileName;
  s.Start("two.quarzel");
  WalkRight(s, 0.0003, 0.8);
  s.Stop();
  ASSERT_FALSE(s.shelf.records.empty());
  Result<tape::Tape> record = tape::ParseTape(s.shelf.records.front().second);
  ASSERT_TRUE(record) << record.error();
  std::string end;
  tape::PutEndToken(end, record->result, record->steps);
  constexpr std::size_t kCheckBytes = 5;
  ASSERT_TRUE(record->stream.ends_with(end));
  const std::size_t checkAt = record->stream.size() - end.size() - kCheckBytes;
  const std::string check = record->stream.substr(checkAt, kCheckBytes);
  ASSERT_EQ(check[0], static_cast<char>(tape::token::kChecksum));
  std::string wrongCheck = check;
  wrongCheck[1] = static_cast<char>(wrongCheck[1] ^ 1);
  struct Case {
    const char* what;
    std::string secondCheck;
    bool inStep;
  };
  const Case cases[] = {{"the same check twice", check, true}, {"a second check that differs", wrongCheck, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tape::Tape twice = *record;
    twice.stream.insert(checkAt + kCheckBytes, c.secondCheck);
    const Replayed r = testing::Replay(testing::TapeBytes(twice), t.folder);
    ASSERT_TRUE(r.read) << r.error;
    EXPECT_EQ(r.inStep, c.inStep);
  }
}

}  // namespace
}  // namespace quarzel

namespace quarzel {
namespace {

// The statistics of tapes: each cave kills the player one way, or is
// completed, and the counts say so.
TEST(TapeStats, CountAttemptsCompletionsBestTimesAndDeathsByCause) {
  struct Case {
    const char* what;
    const char* cave;
    bool walkRight;
    bool restart;
    DeathCause cause;
    bool dies;
  };
  const Case cases[] = {
      {"a boulder", "#####\r\n# o #\r\n#   #\r\n# * #\r\n#####\r\n", false, false, DeathCause::Boulder, true},
      {"a crystal", "#####\r\n# 7 #\r\n#   #\r\n# * #\r\n#####\r\n", false, false, DeathCause::Crystal, true},
      {"a crawler", "######\r\n#*%  #\r\n######\r\n", false, false, DeathCause::Crawler, true},
      {"a butterfly", "######\r\n#*!  #\r\n######\r\n", false, false, DeathCause::Butterfly, true},
      {"an arrow", "######\r\n#> * #\r\n######\r\n", false, false, DeathCause::Arrow, true},
      {"a restart", "######\r\n#*  e#\r\n######\r\n", false, true, DeathCause::Restart, true},
      {"the exit", "######\r\n#*  e#\r\n######\r\n", true, false, DeathCause::Restart, false},
  };
  tape::TapeStats all;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    t.WriteFile("p.quarzel", std::string(c.cave) + "\r\n" + c.cave + "\r\n");
    RecordedSession s(t.folder);
    s.Start("p.quarzel");
    if (c.restart) s.Menu(MenuCommand::Restart);
    if (c.walkRight) {
      WalkRight(s, 0.0003, 0.5);
    } else {
      for (double now = 0.0003; now < 1.5; now += 0.01) s.Pass(now);
    }
    s.Stop();
    Result<tape::Tape> tape = tape::ParseTape(s.Tape(0));
    ASSERT_TRUE(tape) << tape.error();
    tape->start.packPath = PathToUtf8(t.folder / "p.quarzel");
    tape::TapeStats stats;
    tape::AddToStats(*tape, stats);
    tape::AddToStats(*tape, all);
    const tape::LevelStats& level = stats.at({"p.quarzel", 1});
    EXPECT_EQ(level.attempts, 1u);
    EXPECT_EQ(level.deaths, c.dies ? 1u : 0u);
    EXPECT_EQ(level.causes[static_cast<std::size_t>(c.cause)], c.dies ? 1u : 0u);
    EXPECT_EQ(level.completions, c.walkRight ? 1u : 0u);
    EXPECT_EQ(level.bestMs.has_value(), c.walkRight);
    if (c.walkRight) {
      EXPECT_GT(*level.bestMs, 100);
      EXPECT_LT(*level.bestMs, 500);
      EXPECT_EQ(stats.at({"p.quarzel", 2}).attempts, 1u) << "the next level's load begins an attempt";
    }
  }
  const tape::LevelStats& total = all.at({"p.quarzel", 1});
  EXPECT_EQ(total.attempts, std::size(cases));
  EXPECT_EQ(total.deaths, std::size(cases) - 1);
  const std::string lines = tape::StatsLines(all);
  EXPECT_TRUE(lines.starts_with("pack p.quarzel\nlevel 1 attempts 7 completions 1 best ")) << lines;
  EXPECT_NE(lines.find(" deaths 6 boulder 1 crystal 1 crawler 1 butterfly 1 explosion 0 arrow 1 restart 1\n"),
            std::string::npos)
      << lines;
  EXPECT_EQ(tape::StatsLines(all, "other.quarzel"), "");
}

}  // namespace
}  // namespace quarzel
