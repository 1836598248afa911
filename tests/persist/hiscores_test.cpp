#include "persist/hiscores.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "persist/atomic_file.h"
#include "test_support.h"
#include "world/text_codec.h"

namespace quarzel {
namespace {

using testing::ReadFile;
using testing::TestGame;
using Row = std::pair<std::string, std::int32_t>;  // name as stored in the file, score
using Rows = std::vector<Row>;

constexpr std::size_t kEntryBytes = 256;
constexpr std::size_t kTableBytes = 1280;

void PutLittleEndian(std::string& bytes, std::size_t at, std::size_t size, std::uint32_t value) {
  for (std::size_t i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

std::uint32_t GetLittleEndian(const std::string& bytes, std::size_t at, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  return value;
}

// A table file as a hand or an older game might write it: rows in file
// order, each a name record then a score record, padding filled with junk.
std::string TableBytes(const Rows& rows) {
  std::string bytes(kEntryBytes * rows.size(), '\x5A');
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const std::size_t at = k * kEntryBytes;
    PutLittleEndian(bytes, at, 2, static_cast<std::uint32_t>(rows[k].first.size()));
    bytes.replace(at + 2, rows[k].first.size(), rows[k].first);
    PutLittleEndian(bytes, at + 128, 4, static_cast<std::uint32_t>(rows[k].second));
  }
  return bytes;
}

// The five entries of a complete file, names as bytes.
Rows FileRows(const std::string& bytes) {
  Rows rows;
  for (std::size_t k = 0; k < 5; ++k) {
    const std::size_t at = k * kEntryBytes;
    rows.emplace_back(bytes.substr(at + 2, GetLittleEndian(bytes, at, 2)),
                      static_cast<std::int32_t>(GetLittleEndian(bytes, at + 128, 4)));
  }
  return rows;
}

Rows Decoded(Rows rows) {
  for (Row& row : rows) row.first = DecodeText(row.first);
  return rows;
}

const Rows kEmptyTable(5, Row{"", 0});

struct PackGame {
  PackGame() {
    t.WriteFile("pack.quarzel", "#####\r\n");
    t->world.packPath = "pack.quarzel";
  }
  std::filesystem::path TableFile() const { return t.folder / "pack.quarzel.hs"; }
  TestGame t;
};

TEST(Hiscores, TableFileIsThePackPathWithHsAppended) {
  PackGame g;
  EXPECT_EQ(HiscoreFile(*g.t), g.TableFile());
}

TEST(Hiscores, RecordHiscoreEntersQualifyingResults) {
  struct Case {
    const char* what;
    std::optional<Rows> stored;  // none: no file yet
    std::int32_t score;
    std::string answer;
    bool asks;
    Rows shown;  // names as stored in the file
  };
  const Rows fiveSteps = {{"A", 100}, {"B", 80}, {"C", 60}, {"D", 40}, {"E", 20}};
  const std::string ivan = "\xC8\xE2\xE0\xED";  // "Иван" in Windows-1251
  const Case cases[] = {
      {"no file, score 0 does not beat 0", std::nullopt, 0, "X", false, kEmptyTable},
      {"no file, score 15", std::nullopt, 15, "Иван", true, {{ivan, 15}, {"", 0}, {"", 0}, {"", 0}, {"", 0}}},
      {"a tie goes below the old entry",
       fiveSteps,
       60,
       "",
       true,
       {{"A", 100}, {"B", 80}, {"C", 60}, {"", 60}, {"D", 40}}},
      {"the selection sort swaps equal leaders",
       Rows{{"A", 100}, {"B", 100}, {"C", 50}, {"D", 40}, {"E", 30}},
       120,
       "X",
       true,
       {{"X", 120}, {"B", 100}, {"A", 100}, {"C", 50}, {"D", 40}}},
      {"equalling the fifth is not enough", fiveSteps, 20, "X", false, fiveSteps},
      {"an unsorted file is sorted with the new result",
       Rows{{"A", 10}, {"B", 50}, {"C", 30}, {"D", 0}, {"E", 20}},
       40,
       "X",
       true,
       {{"B", 50}, {"X", 40}, {"C", 30}, {"E", 20}, {"A", 10}}},
      {"a short file reads as empty entries",
       Rows{{"A", 100}, {"B", 80}},
       5,
       "X",
       true,
       {{"A", 100}, {"B", 80}, {"X", 5}, {"", 0}, {"", 0}}},
      {"negative scores",
       Rows{{"A", -5}, {"B", -1}, {"C", -7}, {"D", -2}, {"E", -3}},
       -4,
       "X",
       true,
       {{"B", -1}, {"D", -2}, {"E", -3}, {"X", -4}, {"A", -5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PackGame g;
    if (c.stored) g.t.WriteFile("pack.quarzel.hs", TableBytes(*c.stored));
    const std::string before = c.stored ? TableBytes(*c.stored) : "";
    g.t->world.score = c.score;
    g.t.ui.answer = c.answer;

    RecordHiscore(*g.t);

    EXPECT_EQ(g.t.ui.asked, c.asks ? std::vector<std::string>{"Поздравляю!"} : std::vector<std::string>{});
    ASSERT_EQ(g.t.ui.hiscoresShown.size(), 1u);
    EXPECT_EQ(g.t.ui.hiscoresShown[0], Decoded(c.shown));
    const std::optional<std::string> after = ReadFile(g.TableFile());
    ASSERT_TRUE(after.has_value());
    if (c.asks) {
      ASSERT_EQ(after->size(), kTableBytes);
      EXPECT_EQ(FileRows(*after), c.shown);
    } else {
      EXPECT_EQ(*after, before);  // created empty or left untouched
    }
  }
}

TEST(Hiscores, WritingLeavesNoTemporaryFile) {
  PackGame g;
  g.t->world.score = 10;
  RecordHiscore(*g.t);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(g.t.folder))
    names.push_back(PathToUtf8(entry.path().filename()));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"pack.quarzel", "pack.quarzel.hs"}));
}

TEST(Hiscores, ShowHiscoreTableCreatesAnEmptyFileAndShowsAsStored) {
  PackGame g;
  ShowHiscoreTable(*g.t);
  EXPECT_EQ(ReadFile(g.TableFile()), std::optional<std::string>(""));
  ASSERT_EQ(g.t.ui.hiscoresShown.size(), 1u);
  EXPECT_EQ(g.t.ui.hiscoresShown[0], kEmptyTable);

  const Rows unsorted = {{"\xCF\xE5\xF2\xFF", 10}, {"B", 50}, {"C", 30}, {"D", 0}, {"E", 20}};
  g.t.WriteFile("pack.quarzel.hs", TableBytes(unsorted));
  ShowHiscoreTable(*g.t);
  EXPECT_EQ(g.t.ui.hiscoresShown.back(), Decoded(unsorted));
  EXPECT_EQ(g.t.ui.hiscoresShown.back()[0].first, "Петя");
}

TEST(Hiscores, LengthBeyondTheRecordIsCutToTheRecord) {
  PackGame g;
  std::string bytes = TableBytes({{std::string(126, 'a'), 7}, {"B", 5}});
  PutLittleEndian(bytes, 0, 2, 0xFFFF);
  g.t.WriteFile("pack.quarzel.hs", bytes);
  ShowHiscoreTable(*g.t);
  const Rows& shown = g.t.ui.hiscoresShown.at(0);
  EXPECT_EQ(shown[0], Row(std::string(126, 'a'), 7));
  EXPECT_EQ(shown[1], Row("B", 5));
}

TEST(Hiscores, LongNamesAreCutAtWholeCharacters) {
  struct Case {
    const char* what;
    std::string name;
    std::string stored;  // the name as it comes back
  };
  std::string longCyrillic, cutCyrillic, longEmoji, cutEmoji;
  for (int i = 0; i < 200; ++i) longCyrillic += "Ж";
  for (int i = 0; i < 126; ++i) cutCyrillic += "Ж";  // one byte each in Windows-1251
  for (int i = 0; i < 40; ++i) longEmoji += "\xF0\x9F\x98\x80";
  for (int i = 0; i < 31; ++i) cutEmoji += "\xF0\x9F\x98\x80";  // UTF-8: 31 whole characters fit in 126 bytes
  const Case cases[] = {{"Windows-1251", longCyrillic, cutCyrillic}, {"UTF-8", longEmoji, cutEmoji}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PackGame g;
    g.t->world.score = 1;
    g.t.ui.answer = c.name;
    RecordHiscore(*g.t);
    EXPECT_EQ(g.t.ui.hiscoresShown.at(0)[0].first, c.stored);
    ShowHiscoreTable(*g.t);
    EXPECT_EQ(g.t.ui.hiscoresShown.at(1)[0].first, c.stored);
  }
}

// A pack whose folder cannot take a new file keeps its table in the user's
// data folder, and reads it back from there.
void ExpectTableInUserData(TestGame& t) {
  const std::filesystem::path file = HiscoreFile(*t);
  EXPECT_EQ(file.parent_path(), t->folders.userData);
  const std::string name = PathToUtf8(file.filename());
  EXPECT_TRUE(name.starts_with("pack.quarzel-") && name.ends_with(".hs")) << name;
  t->world.score = 33;
  t.ui.answer = "Аня";
  RecordHiscore(*t);
  EXPECT_TRUE(t.ui.messages.empty());
  ShowHiscoreTable(*t);
  ASSERT_EQ(t.ui.hiscoresShown.size(), 2u);
  EXPECT_EQ(t.ui.hiscoresShown[1][0], Row("Аня", 33));
  EXPECT_EQ(ReadFile(file)->size(), kTableBytes);
}

TEST(Hiscores, ReadOnlyPackFolderFallsBackToUserData) {
  TestGame t;
  const std::filesystem::path packs = t.folder / "packs";
  std::filesystem::create_directories(packs);
  std::ofstream(packs / "pack.quarzel") << "#####\r\n";
  t->world.packPath = PathToUtf8(packs / "pack.quarzel");
  std::filesystem::permissions(packs, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const bool stillWritable = IsFolderWritable(packs);
  if (!stillWritable) ExpectTableInUserData(t);
  std::filesystem::permissions(packs, std::filesystem::perms::owner_all);
  if (stillWritable) GTEST_SKIP() << testing::kRunAsUser;
}

TEST(Hiscores, MissingPackFolderFallsBackToUserData) {
  TestGame t;
  t->world.packPath = PathToUtf8(t.folder / "gone" / "pack.quarzel");
  ExpectTableInUserData(t);
}

TEST(Hiscores, SamePackNameInTwoFoldersKeepsTwoTables) {
  TestGame t;
  t->world.packPath = PathToUtf8(t.folder / "a" / "pack.quarzel");
  const std::filesystem::path first = HiscoreFile(*t);
  t->world.packPath = PathToUtf8(t.folder / "b" / "pack.quarzel");
  EXPECT_NE(HiscoreFile(*t), first);
}

TEST(Hiscores, AFailedSaveIsToldAndTheTableStillShown) {
  TestGame t;
  t.WriteFile("blocker", "not a folder");
  t->folders.userData = t.folder / "blocker" / "user";
  t->world.packPath = PathToUtf8(t.folder / "gone" / "pack.quarzel");
  t->world.score = 12;
  t.ui.answer = "Y";
  RecordHiscore(*t);
  ASSERT_EQ(t.ui.messages.size(), 1u);
  EXPECT_TRUE(t.ui.messages[0].starts_with("Ошибка: ")) << t.ui.messages[0];
  ASSERT_EQ(t.ui.hiscoresShown.size(), 1u);
  EXPECT_EQ(t.ui.hiscoresShown[0][0], Row("Y", 12));
}

}  // namespace
}  // namespace quarzel
