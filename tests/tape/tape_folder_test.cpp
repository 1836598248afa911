// The tapes folder: names that no two tapes share and that keep the hiscore
// mark, the newest tapes and every hiscore tape kept, what games cut off
// left made into tapes that play up to their cut, and a folder that cannot
// be written told once while the game goes on without a tape.

#include "tape/tape_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include "app/rules_version.h"
#include "persist/locked_file.h"
#include "tape/tape_format.h"
#include "tape/tape_reader.h"
#include "tape/tape_tokens.h"
#include "tape_test_support.h"
#include "world/text_codec.h"

namespace quarzel {
namespace {

using testing::kRunAsUser;
using testing::NamesIn;
using testing::ReadFile;
using testing::RecordedSession;
using testing::TestGame;

std::tm Date(int year, int month, int day, int hour, int minute, int second) {
  std::tm date{};
  date.tm_year = year - 1900;
  date.tm_mon = month - 1;
  date.tm_mday = day;
  date.tm_hour = hour;
  date.tm_min = minute;
  date.tm_sec = second;
  return date;
}

tape::TapeSummary Summary(const std::string& pack, std::int32_t score, bool hiscore) {
  return tape::TapeSummary{pack, tape::GameResult{1, score, 2}, hiscore};
}

void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// ---- Names ---------------------------------------------------------------------

TEST(TapeFolder, NamesTapesByPackDateScoreCopyAndMarks) {
  using enum tape::TapeEnding;
  struct Case {
    std::string pack;
    std::int32_t score;
    bool hiscore;
    tape::TapeEnding ending;
    int copy;
    std::string name;
  };
  const Case cases[] = {
      {"Quarzel.quarzel", 120, false, Finished, 1, "Quarzel_2026-12-23_17-30-05_120.qztape"},
      {"/home/a/My pack, v2.quarzel", 7, true, Finished, 1, "My-pack--v2_2026-12-23_17-30-05_7_hiscore.qztape"},
      {"Пещеры.quarzel", 0, false, Finished, 1, "Пещеры_2026-12-23_17-30-05_0.qztape"},
      {"../..", 3, false, Finished, 1, "pack_2026-12-23_17-30-05_3.qztape"},
      {"Quarzel.quarzel", 120, false, Finished, 2, "Quarzel_2026-12-23_17-30-05_120_2.qztape"},
      {"Quarzel.quarzel", 120, true, Finished, 3, "Quarzel_2026-12-23_17-30-05_120_3_hiscore.qztape"},
      {"Quarzel.quarzel", 40, false, Cut, 1, "Quarzel_2026-12-23_17-30-05_40_cut.qztape"},
      {"Quarzel.quarzel", 40, true, Cut, 2, "Quarzel_2026-12-23_17-30-05_40_2_cut_hiscore.qztape"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tape::TapeFileName(c.pack, Date(2026, 12, 23, 17, 30, 5), Summary(c.pack, c.score, c.hiscore), c.ending,
                                 c.copy),
              c.name);
  }
}

// Tapes begun in the same second that end with the same score are numbered,
// and a numbered hiscore tape is kept as every hiscore tape is.
TEST(TapeFolder, TapesOfOneSecondAndScoreAreNumberedAndKeepTheirMark) {
  for (const bool hiscore : {false, true}) {
    SCOPED_TRACE(hiscore ? "hiscore tapes" : "tapes");
    TestGame t;
    const std::filesystem::path folder = t.folder / "tapes";
    std::filesystem::create_directories(folder);
    const tape::TapeSummary summary = Summary("two.quarzel", 55, hiscore);
    // The first two names of this second and of the next are taken, so the
    // new tape is the third whenever it begins.
    const std::time_t now = std::time(nullptr);
    std::vector<std::string> thirds;
    for (const std::time_t second : {now, now + 1}) {
      std::tm date{};
      localtime_r(&second, &date);
      for (int copy = 1; copy <= 2; ++copy) {
        Write(folder / tape::TapeFileName("two.quarzel", date, summary, tape::TapeEnding::Finished, copy), "taken");
      }
      thirds.push_back(tape::TapeFileName("two.quarzel", date, summary, tape::TapeEnding::Finished, 3));
    }
    tape::TapeFolder shelf(folder, t.folder, t.ui);
    shelf.Begin("two.quarzel");
    shelf.Append("mine");
    shelf.Finish(summary);
    const std::string name = PathToUtf8(shelf.LastTape().filename());
    EXPECT_TRUE(name == thirds[0] || name == thirds[1]) << name;
    EXPECT_EQ(ReadFile(shelf.LastTape()), "mine");
    EXPECT_EQ(NamesIn(folder).size(), 5u) << "no tape was replaced";

    tape::RemoveOldTapes(folder, 0);
    EXPECT_EQ(NamesIn(folder).size(), hiscore ? 5u : 0u);
  }
}

TEST(TapeFolder, KeepsTheNewestTapesAndEveryHiscoreTape) {
  struct Case {
    const char* name;
    bool hiscore;
  };
  // Oldest first; all but the newest four are beyond the tapes kept.
  const Case cases[] = {
      {"p_1_hiscore.qztape", true},
      {"p_2_2_hiscore.qztape", true},
      {"p_3_cut_hiscore.qztape", true},
      {"p_4_2_cut_hiscore.qztape", true},
      // Names earlier games gave a hiscore tape whose name was taken.
      {"p_5_hiscore-2.qztape", true},
      {"p_6_hiscore-2-3.qztape", true},
      {"p_7.qztape", false},
      {"p_8_2.qztape", false},
      {"p_9_cut.qztape", false},
      {"p_10_hiscore-x.qztape", false},
      {"hiscore_11.qztape", false},
      {"p_12.qztape", false},
      {"p_13.qztape", false},
      {"p_14.qztape", false},
      {"p_15.qztape", false},
  };
  constexpr std::size_t kKept = 4;
  TestGame t;
  const std::filesystem::path folder = t.folder / "tapes";
  std::filesystem::create_directories(folder);
  const auto now = std::filesystem::file_time_type::clock::now();
  const std::size_t count = std::size(cases);
  for (std::size_t i = 0; i < count; ++i) {
    Write(folder / cases[i].name, "x");
    std::filesystem::last_write_time(folder / cases[i].name, now - std::chrono::hours(count - i));
  }
  Write(folder / "notes.txt", "x");
  tape::RemoveOldTapes(folder, kKept);
  for (std::size_t i = 0; i < count; ++i) {
    EXPECT_EQ(std::filesystem::exists(folder / cases[i].name), i + kKept >= count || cases[i].hiscore) << cases[i].name;
  }
  EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt"));
}

// ---- Writing -------------------------------------------------------------------

TEST(TapeFolder, WritesUnderATemporaryNameAndRenamesAtTheEnd) {
  TestGame t;
  tape::TapeFolder shelf(t.folder / "tapes", t.folder, t.ui);
  shelf.Begin("two.quarzel");
  shelf.Append("abc");
  shelf.Append("def");
  EXPECT_EQ(shelf.Written(), "abcdef");
  EXPECT_TRUE(shelf.LastTape().empty());
  EXPECT_FALSE(shelf.Problem());
  shelf.Finish(Summary("two.quarzel", 55, false));
  ASSERT_FALSE(shelf.LastTape().empty());
  EXPECT_TRUE(PathToUtf8(shelf.LastTape().filename()).ends_with("_55.qztape"));
  EXPECT_EQ(ReadFile(shelf.LastTape()), "abcdef");
  EXPECT_EQ(NamesIn(t.folder / "tapes").size(), 1u) << "the temporary file is gone";
  EXPECT_FALSE(shelf.Problem());
  EXPECT_TRUE(t.ui.messages.empty());
}

// Another game began its tape in the same second and drew the same number:
// this one takes the next number, and the other's file stays its own.
TEST(TapeFolder, APartFileNameTakenByAnotherGameIsPassedOver) {
  TestGame t;
  const std::filesystem::path folder = t.folder / "tapes";
  std::filesystem::create_directories(folder);
  std::vector<LockedFile> others;
  const std::time_t now = std::time(nullptr);
  for (const std::time_t second : {now, now + 1}) {
    std::tm local{};
    localtime_r(&second, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d_%H-%M-%S", &local);
    std::error_code error;
    std::optional<LockedFile> other = LockedFile::Create(folder / ("recording_" + std::string(date) + "_7.part"), error);
    ASSERT_TRUE(other) << error.message();
    ASSERT_FALSE(other->Append("other"));
    others.push_back(std::move(*other));
  }
  std::uint32_t drawn = 7;
  tape::TapeFolder shelf(folder, t.folder, t.ui, [&] { return drawn++; });
  shelf.Begin("two.quarzel");
  shelf.Append("abc");
  EXPECT_FALSE(shelf.Problem());
  EXPECT_EQ(shelf.Written(), "abc");
  EXPECT_TRUE(t.ui.messages.empty());
  for (const LockedFile& other : others) EXPECT_EQ(ReadFile(other.Path()), "other");
}

// The folder is unusable in a way the player can mend: each game goes on
// without a tape, the player is told once why, and nothing is left behind.
TEST(TapeFolder, AFolderThatCannotBeWrittenIsToldOnceAndTheGameGoesOn) {
  struct Case {
    const char* what;
    const char* folder;  // in the program folder
    std::function<void(const std::filesystem::path& folder)> make;
    std::uintmax_t fileLimit;  // 0: none
    const char* reason;
  };
  const Case cases[] = {
      {"a file", "tapes", [](const std::filesystem::path& f) { Write(f, "x"); }, 0, "это не папка"},
      {"a pipe", "tapes", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, 0,
       "это не папка"},
      {"inside a file", "data/tapes", [](const std::filesystem::path& f) { Write(f.parent_path(), "x"); }, 0,
       "это не папка"},
      {"a full disk", "tapes", [](const std::filesystem::path& f) { std::filesystem::create_directories(f); }, 40,
       "на диске нет места"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    const std::filesystem::path folder = t.folder / c.folder;
    c.make(folder);
    tape::TapeFolder shelf(folder, t.folder, t.ui);
    const auto playTwoGames = [&] {
      for (int game = 0; game < 2; ++game) {
        shelf.Begin("two.quarzel");
        shelf.Append(std::string(100, 'x'));
        ASSERT_TRUE(shelf.Problem());
        EXPECT_EQ(shelf.Written(), "");
        shelf.Finish(Summary("two.quarzel", 5, false));
        EXPECT_TRUE(shelf.LastTape().empty());
      }
    };
    if (c.fileLimit > 0) {
      testing::OnAFullDisk(c.fileLimit, playTwoGames);
    } else {
      playTwoGames();
    }
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(t.ui.messages[0], "Ошибка: " + InRussian(*shelf.Problem()));
    EXPECT_EQ(InRussian(*shelf.Problem()), "Не удалось записать игру в папку \"" + PathToUtf8(folder) +
                                               "\": " + c.reason + ". Игра идёт без записи.");
    if (std::filesystem::is_directory(folder)) {
      EXPECT_TRUE(NamesIn(folder).empty());
    }
  }
}

TEST(TapeFolder, AReadOnlyFolderIsToldOnceAndItsLeftoversStay) {
  TestGame t;
  const std::filesystem::path folder = t.folder / "tapes";
  std::filesystem::create_directories(folder);
  const std::filesystem::path leftover = folder / "recording_2026-12-23_17-30-05_7.part";
  Write(leftover, "QZTAPE\r\n");
  std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (::access(folder.c_str(), W_OK) == 0) {
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    GTEST_SKIP() << kRunAsUser;
  }
  tape::TapeFolder shelf(folder, t.folder, t.ui);
  for (int game = 0; game < 2; ++game) {
    shelf.Begin("two.quarzel");
    shelf.Append("abc");
    shelf.Finish(Summary("two.quarzel", 5, false));
  }
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  ASSERT_EQ(t.ui.messages.size(), 1u);
  EXPECT_NE(t.ui.messages[0].find("нет прав на запись"), std::string::npos) << t.ui.messages[0];
  EXPECT_EQ(NamesIn(folder), std::vector<std::string>{leftover.filename()});

  // Once the folder can be written again, so is the next tape.
  shelf.Begin("two.quarzel");
  EXPECT_FALSE(shelf.Problem());
  shelf.Append("abc");
  shelf.Finish(Summary("two.quarzel", 5, false));
  EXPECT_EQ(ReadFile(shelf.LastTape()), "abc");
  EXPECT_EQ(t.ui.messages.size(), 1u);
}

// A level's record that cannot be written leaves the one before whole, and
// the player is told once, while the game's own tape goes on. The read-only
// folder comes last: as root, who writes anywhere, it is skipped here and
// run as another user by robust.read_only_as_user.
TEST(TapeFolder, ARecordNotKeptInAReadOnlyOrFullFolderOrOverAClashIsToldOnce) {
  struct Case {
    const char* what;
    bool oldRecordThere;
    std::function<void(const std::filesystem::path& folder, const std::filesystem::path& record)> make;
    std::uintmax_t fileLimit;  // 0: none
    bool readOnly = false;
  };
  const Case cases[] = {
      {"a folder at the record's name", false,
       [](const std::filesystem::path&, const std::filesystem::path& record) {
         std::filesystem::create_directories(record / "inside");
       },
       0},
      {"a full disk", true, [](const std::filesystem::path&, const std::filesystem::path&) {}, 1000},
      {"a read-only folder", true,
       [](const std::filesystem::path& folder, const std::filesystem::path&) {
         std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
       },
       0, true},
  };
  const tape::RecordSummary summary{"two.quarzel", 7, 0x0123456789abcdefULL};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    const std::filesystem::path folder = t.folder / "tapes";
    const std::filesystem::path record = folder / "two_7_0123456789abcdef_record.qztape";
    tape::TapeFolder shelf(folder, t.folder, t.ui);
    shelf.Begin("two.quarzel");
    if (c.oldRecordThere) shelf.KeepRecord(summary, "the old record");
    ASSERT_TRUE(t.ui.messages.empty());
    c.make(folder, record);
    if (c.readOnly && ::access(folder.c_str(), W_OK) == 0) {
      std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
      GTEST_SKIP() << kRunAsUser;
    }
    const auto keepTwo = [&] {
      shelf.KeepRecord(summary, std::string(2000, 'n'));
      shelf.KeepRecord(summary, std::string(2000, 'm'));
    };
    if (c.fileLimit > 0) {
      testing::OnAFullDisk(c.fileLimit, keepTwo);
    } else {
      keepTwo();
    }
    shelf.Append("the game");
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(t.ui.messages[0], "Ошибка: Не удалось сохранить лучшее прохождение уровня 7 в файл \"" +
                                    PathToUtf8(record) + "\". Прежнее осталось как было.");
    if (c.oldRecordThere) {
      EXPECT_EQ(ReadFile(record), "the old record");
    } else {
      EXPECT_TRUE(std::filesystem::is_directory(record / "inside"));
    }
    EXPECT_FALSE(shelf.Problem()) << "the game's tape is written";
    EXPECT_EQ(shelf.Written(), "the game");

    // Once the record can be written, it is, without a word.
    if (!c.oldRecordThere) std::filesystem::remove_all(record);
    shelf.KeepRecord(summary, "a new record");
    EXPECT_EQ(ReadFile(record), "a new record");
    EXPECT_EQ(t.ui.messages.size(), 1u);
  }
}

// ---- Games cut off -------------------------------------------------------------

constexpr char kBox[] = "########\r\n#*77...#\r\n########\r\n\r\n";

// What the part file of a game held when the game was cut off, a couple of
// minutes in and some points up: its header and whole blocks, and half of
// the block that was being written; and the tape of the whole game, which
// went on. A game in practice is switched to it after its first second.
struct CutGame {
  std::string header;
  std::string written;
  std::string torn;
  std::string whole;
};

CutGame PlayAndCut(const std::filesystem::path& folder, bool practice = false) {
  RecordedSession s(folder);
  s.Start("box.quarzel");
  testing::WalkRight(s, 0, 1);
  if (practice) s.Menu(MenuCommand::Practice);
  s.PlayRandomly(1, 150, 0.01, 7);
  CutGame g;
  g.written = s.shelf.Written();
  const std::string soFar = s.recorder.TapeSoFar(s.game);
  g.torn = g.written + soFar.substr(g.written.size(), (soFar.size() - g.written.size()) / 2);
  s.PlayRandomly(150, 160, 0.01, 8);
  s.Stop();
  g.whole = s.Tape(0);
  tape::ByteReader in(std::string_view(g.whole).substr(tape::kMagic.size() + 2));
  g.header = g.whole.substr(0, tape::kMagic.size() + 6 + in.U32());
  return g;
}

// The tape of a game that entered the hiscore table.
std::string HiscoreTape(const std::filesystem::path& folder) {
  RecordedSession s(folder);
  s.Start("two.quarzel");
  testing::WalkRight(s, 0, 1.5);
  s.Stop();
  EXPECT_TRUE(s.shelf.tapes.at(0).summary.enteredHiscores);
  return s.Tape(0);
}

std::string OfAnotherVersion(std::string tape) {
  tape[tape::kMagic.size()] = static_cast<char>(tape::kFormatVersion + 1);
  return tape;
}

// The rules version opens the header record, after the format version and the record's length.
std::string OfOtherRules(std::string tape) {
  tape[tape::kMagic.size() + 6] = static_cast<char>(kRulesVersion + 1);
  return tape;
}

// What a game cut off left is found when the next game begins its first
// tape: a part file that holds whole steps becomes a tape that plays up to
// them, marked as cut; one that holds none is removed; one that a running
// game holds, or of another format version, or not of our name, stays.
TEST(TapeFolder, LeftoversOfGamesCutOffBecomeTapes) {
  TestGame t;
  t.WriteFile("box.quarzel", kBox);
  t.WriteFile("two.quarzel", testing::kTwoLevels);
  const CutGame g = PlayAndCut(t.folder);
  const CutGame practice = PlayAndCut(t.folder, true);
  const std::string hiscoreTape = HiscoreTape(t.folder);
  const Result<tape::Tape> whole = tape::ParseTape(g.whole);
  ASSERT_TRUE(whole) << whole.error();

  enum class Left { CutTape, WholeTape, Nothing, ThePart };
  constexpr char kPart[] = "recording_2026-12-23_17-30-05_7.part";
  struct Case {
    const char* what;
    std::string bytes;
    Left left;
    std::string name = kPart;
    bool held = false;  // by a running game
    bool packThere = true;
    bool named = false;  // the tape has its name already, the part name is a second one
    bool sameRules = true;
  };
  const std::string wholeName = tape::TapeFileName("box.quarzel", Date(2026, 12, 23, 17, 30, 5),
                                                   tape::TapeSummary{"box.quarzel", whole->result, false});
  const Case cases[] = {
      {"whole blocks and half of the next", g.torn, Left::CutTape},
      {"whole blocks", g.written, Left::CutTape},
      {"whole blocks, the pack gone", g.torn, Left::CutTape, kPart, false, false},
      {"whole blocks of other rules", OfOtherRules(g.torn), Left::CutTape, kPart, false, true, false, false},
      {"a whole tape, not yet named", g.whole, Left::WholeTape},
      {"a whole tape of a hiscore, not yet named", hiscoreTape, Left::WholeTape},
      {"whole blocks of a game in practice", practice.torn, Left::CutTape},
      {"a whole tape of a game in practice, not yet named", practice.whole, Left::WholeTape},
      {"a whole tape named, its part name not yet gone", g.whole, Left::WholeTape, kPart, false, true, true},
      {"the header only", g.header, Left::Nothing},
      {"half of the header", g.header.substr(0, g.header.size() / 2), Left::Nothing},
      {"nothing", "", Left::Nothing},
      {"no tape", "what is this", Left::Nothing},
      {"a part a running game writes", g.torn, Left::ThePart, kPart, true},
      {"a tape of another format version", OfAnotherVersion(g.torn), Left::ThePart},
      {"a part file of another name", g.torn, Left::ThePart, "notes_2026-12-23_17-30-05_7.part"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path folder = t.folder / "tapes";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::optional<LockedFile> holder;
    if (c.held) {
      std::error_code error;
      holder = LockedFile::Create(folder / c.name, error);
      ASSERT_TRUE(holder) << error.message();
      ASSERT_FALSE(holder->Append(c.bytes));
    } else if (c.named) {
      Write(folder / wholeName, c.bytes);
      std::filesystem::create_hard_link(folder / wholeName, folder / c.name);
    } else {
      Write(folder / c.name, c.bytes);
    }

    tape::TapeFolder shelf(folder, c.packThere ? t.folder : t.folder / "elsewhere", t.ui);
    shelf.Begin("own.quarzel");
    shelf.Finish(Summary("own.quarzel", 0, false));
    std::vector<std::string> left;
    for (const std::string& name : NamesIn(folder)) {
      if (!name.starts_with("own_")) left.push_back(name);
    }
    EXPECT_TRUE(t.ui.messages.empty());
    if (c.left == Left::Nothing) {
      EXPECT_TRUE(left.empty());
      continue;
    }
    ASSERT_EQ(left.size(), 1u);
    const std::string bytes = *ReadFile(folder / left[0]);
    if (c.left == Left::ThePart) {
      EXPECT_EQ(left[0], c.name);
      EXPECT_TRUE(bytes == c.bytes) << "the file changed";
      continue;
    }
    const Result<tape::Tape> made = tape::ParseTape(bytes);
    ASSERT_TRUE(made) << made.error();
    const testing::Replayed replayed = testing::Replay(bytes, t.folder);
    const std::string pack = made->packPath == "box.quarzel" ? "box" : "two";
    const bool practised = c.bytes == practice.torn || c.bytes == practice.whole;
    EXPECT_EQ(replayed.practice, practised) << "the tape says whether the game was practice";
    const std::string mark = std::string(c.left == Left::CutTape ? "_cut" : "") +
                             (c.bytes == hiscoreTape ? "_hiscore" : "") + (practised ? "_practice" : "");
    // Named after the date the game began, and the score its end claims.
    EXPECT_EQ(left[0], pack + "_2026-12-23_17-30-05_" + std::to_string(made->result.score) + mark + ".qztape");
    if (c.left == Left::WholeTape) {
      EXPECT_TRUE(bytes == c.bytes) << "the file changed";
      continue;
    }
    // Up to where it was cut, the game the tape holds is the one played.
    const Result<tape::Tape> played = tape::ParseTape(practised ? practice.whole : g.whole);
    ASSERT_TRUE(played) << played.error();
    std::string end;
    tape::PutEndToken(end, made->result, made->steps);
    ASSERT_TRUE(made->stream.ends_with(end));
    EXPECT_TRUE(played->stream.starts_with(made->stream.substr(0, made->stream.size() - end.size())));
    EXPECT_GT(made->steps, 0u);
    EXPECT_LT(made->steps, played->steps);
    if (c.packThere && c.sameRules) {
      // The end claims the game as it stood at the cut, and the tape plays to it in step.
      EXPECT_TRUE(replayed.inStep);
      EXPECT_GT(made->result.score, 0);
    } else {
      // The salvage could not play it here: the end claims the start.
      EXPECT_EQ(made->result, (tape::GameResult{made->start.levelNumber, made->start.score, made->start.lives}));
    }
  }
}

}  // namespace
}  // namespace quarzel
