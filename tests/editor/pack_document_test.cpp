#include "editor/pack_document.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "check/pack_checker.h"
#include "editor/pack_file.h"
#include "editor_test_helpers.h"
#include "scratch_folder.h"
#include "world/text_codec.h"

namespace quarzel::editor {
namespace {

using testing::ReadBytes;

// Builds map rows ended by CR LF, without the blank line that closes a level; the caller adds
// that. Rows(4, 2) gives "#*.." and "####". The width must be at least 2, since width - 2 is
// unsigned and would wrap around.
std::string Rows(std::size_t width, int height) {
  std::string rows;
  for (int y = 0; y < height; ++y)
    rows += (y == 0 ? "#*" + std::string(width - 2, '.') : std::string(width, '#')) + "\r\n";
  return rows;
}

class ShippedPackRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedPackRoundTrip, ComesBackByteForByteThroughConvert) {
  const std::filesystem::path in = std::filesystem::path(QUARZEL_SOURCE_DIR) / "assets" / GetParam();
  const ScratchFolder scratch = testing::MakeScratchFolder();
  const std::filesystem::path out = scratch.Path() / GetParam();
  const Result<> converted = ConvertPack(in, out);
  ASSERT_TRUE(converted) << converted.error();
  const std::string original = ReadBytes(in);
  ASSERT_FALSE(original.empty());
  EXPECT_EQ(ReadBytes(out), original);
  EXPECT_GE(ParsePack(original).levels.size(), 9u);
}

INSTANTIATE_TEST_SUITE_P(Packs, ShippedPackRoundTrip,
                         ::testing::Values("Quarzel.quarzel", "Training.quarzel", "Caves.quarzel"));

struct RoundTripCase {
  const char* name;
  std::string input;
  std::string output;  // what saving writes; the input itself when empty
};

// A line far longer than the game reads of it.
std::string LongLine(char first, std::size_t length) {
  std::string line(length, '.');
  line.front() = first;
  for (std::size_t i = 1; i < length; i += 7) line[i] = static_cast<char>('a' + i % 26);
  return line;
}

// `count` times a three-byte UTF-8 letter: the game's cut of a name line of
// them falls inside a letter.
std::string Utf8Letters(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += "中";
  return text;
}

const std::vector<RoundTripCase>& RoundTripCases() {
  static const std::vector<RoundTripCase> cases = {
      {"header line as the last line of the file", "#*e#\r\n\r\n;name=Конец", "#*e#\r\n\r\n;name=Конец\r\n\r\n"},
      {"count as the last line", "12", "12\r\n\r\n"},
      {"Windows-1251 name and hint", "\x3bname=\xCF\xE5\xF0\xE2\xFB\xE9\r\n!\xC8\xE4\xE8\r\n#*e#\r\n\r\n", ""},
      {"UTF-8 name", ";name=Пещера 中\r\n#*e#\r\n\r\n", ""},
      {"UTF-8 with LF and a byte-order mark", "\xEF\xBB\xBF;name=Щель\n#*e#\n\n", ""},
      {"LF line ends", ";name=a\n5\n!b\n%12.5\n#*e#\n\n", ""},
      {"a level without a count", ";name=x\r\n!hint\r\n#*7e#\r\n\r\n", ""},
      {"a count written with a fraction and blanks", "  7.0\r\n#*7e#\r\n\r\n", ""},
      {"a count line 0 is a map row", "0\r\n#*e#\r\n\r\n", ""},
      {"a second comment line is a map row", ";one\r\n;two\r\n#*e#\r\n\r\n", ""},
      {"a header line after the map stays where it is", "#*e#\r\n!late\r\n#..#\r\n\r\n", ""},
      {"two blank lines make an empty level", "#*e#\r\n\r\n\r\n#*e#\r\n\r\n", ""},
      {"rows of uneven length and unknown letters", "#*e#####\r\n#?\xE9\r\n###\r\n\r\n", ""},
      {"upper-case letters", "#*E#\r\n#WOX\r\n\r\n", ""},
      {"a row of spaces", "####\r\n    \r\n#*e#\r\n\r\n", ""},
      {"the last level without a blank line after it", "#*e#\r\n\r\n#*e#", "#*e#\r\n\r\n#*e#\r\n\r\n"},
      {"the same with LF line ends", "#*e#\n", "#*e#\n\n"},
      {"CR alone ends lines", "#*e#\r#..#\r\r", ""},
      {"mixed line ends", ";name=a\n7\r!b\r\n#*e#\n\r#..#\r\r\n\r\n", ""},
      {"LF CR is two line ends", "#*e#\n\r#*e#\n\r", ""},
      {"a lone CR at the end of an LF pack", "#*e#\n#..#\r", "#*e#\n#..#\r\r"},
      {"a map row of 100 KB", "#*e#\r\n" + LongLine('#', 100000) + "\r\n#..#\r\n\r\n", ""},
      {"header lines of 100 KB",
       ";" + LongLine('n', 100000) + "\r\n" + LongLine('5', 100000) + "\r\n!" + LongLine('h', 100000) +
           "\r\n#*e#\r\n\r\n",
       ""},
      {"a UTF-8 name the game's line length cuts inside a letter", ";name=" + Utf8Letters(3000) + "\r\n#*e#\r\n\r\n",
       ""},
      {"a UTF-8 hint in a Windows-1251 pack", ";name=\xCF\xE5\r\n!Щель\r\n#*e#\r\n\r\n", ""},
      {"a Windows-1251 hint in a UTF-8 pack", ";name=Щель\r\n!\xCF\xE5\r\n#*e#\r\n\r\n", ""},
      {"the unassigned Windows-1251 byte", "!\x98\r\n#*e#\r\n\r\n", ""},
      {"NUL bytes", std::string("!a\0b\r\n#\0e#\r\n\r\n", 14), ""},
      {"a level of 200 x 200", Rows(200, 200) + "\r\n", ""},
      {"an empty file", "", ""},
  };
  return cases;
}

TEST(PackRoundTrip, AwkwardPacksAreWrittenAsTheLoaderReadsThem) {
  for (const RoundTripCase& c : RoundTripCases()) {
    const std::string expected = c.output.empty() ? c.input : c.output;
    const PackDocument pack = ParsePack(c.input);
    const std::string saved = SerializePack(pack);
    EXPECT_TRUE(saved == expected) << c.name << ": " << PrintableText(saved.substr(0, 200));
    EXPECT_TRUE(CheckReadsBack(pack, saved)) << c.name;
    // Saving is stable: what was saved reads back as the same pack.
    EXPECT_EQ(ParsePack(expected), pack) << c.name;
  }
}

// An edit rewrites the lines it changed and leaves every other line of the
// file, long, foreign or oddly ended, exactly as it was.
TEST(PackRoundTrip, AnEditRewritesOnlyTheLinesItChanged) {
  const std::string longRow = LongLine('#', 100000);
  const std::string input =
      "\x3bname=\xCF\xE5\r" + std::string("!Щель\n") + "#*e#\r" + longRow + "\n#..#\r\n\n" + ";name=b\r\n#*e#";
  struct Case {
    const char* name;
    std::function<void(PackDocument&)> edit;
    std::string output;
  };
  const Case cases[] = {
      {"a cell of a row", [](PackDocument& p) { p.levels[0].rows[2][1] = '*'; },
       "\x3bname=\xCF\xE5\r!Щель\n#*e#\r" + longRow + "\n#*.#\r\n\n;name=b\r\n#*e#\r\r"},
      {"the name", [](PackDocument& p) { SetLevelName(p.levels[0], "Пещера"); },
       "\x3bname=\xCF\xE5\xF9\xE5\xF0\xE0\r!Щель\n#*e#\r" + longRow + "\n#..#\r\n\n;name=b\r\n#*e#\r\r"},
      {"a hint without a Windows-1251 form", [](PackDocument& p) { p.levels[0].hint = "中"; },
       "\x3bname=\xCF\xE5\r!中\n#*e#\r" + longRow + "\n#..#\r\n\n;name=b\r\n#*e#\r\r"},
      {"a new count line", [](PackDocument& p) { p.levels[1].count = "3"; },
       "\x3bname=\xCF\xE5\r!Щель\n#*e#\r" + longRow + "\n#..#\r\n\n;name=b\r\n3\r#*e#\r\r"},
      {"the rows between a lone CR and an LF blank line taken away",
       [](PackDocument& p) { p.levels[0].rows.resize(1); }, "\x3bname=\xCF\xE5\r!Щель\n#*e#\r\r;name=b\r\n#*e#\r\r"},
      {"the levels swapped", [](PackDocument& p) { std::swap(p.levels[0], p.levels[1]); },
       ";name=b\r\n#*e#\r\r\x3bname=\xCF\xE5\r!Щель\n#*e#\r" + longRow + "\n#..#\r\n\n"},
  };
  for (const Case& c : cases) {
    PackDocument pack = ParsePack(input);
    ASSERT_EQ(pack.encoding, TextEncoding::Cp1251);
    ASSERT_EQ(pack.lineEnd, LineEnd::Cr);
    c.edit(pack);
    const std::string saved = SerializePack(pack);
    EXPECT_TRUE(saved == c.output) << c.name << ": " << PrintableText(saved.substr(saved.size() - 40));
    EXPECT_TRUE(CheckReadsBack(pack, saved)) << c.name;
  }
}

TEST(PackRoundTrip, HeadersAreTakenInTheLoadersOrderOnly) {
  struct Case {
    std::string input;
    PackLevel level;
  };
  const Case cases[] = {
      {";name=A\r\n12\r\n!go\r\n%20\r\n#*e#\r\n", {"name=A", "12", "go", "20", {"#*e#"}, {}}},
      {"!go\r\n#*e#\r\n", {std::nullopt, std::nullopt, "go", std::nullopt, {"#*e#"}, {}}},
      {"%5\r\n!go\r\n#*e#\r\n", {std::nullopt, std::nullopt, std::nullopt, "5", {"!go", "#*e#"}, {}}},
      {".7\r\n#*e#\r\n", {std::nullopt, ".7", std::nullopt, std::nullopt, {"#*e#"}, {}}},
      {"12\r\n13\r\n", {std::nullopt, "12", std::nullopt, std::nullopt, {"13"}, {}}},
      // The game reads the first 4096 bytes of a line: there a long
      // count line reads as no number, and a name is cut inside a letter.
      {std::string(4096, ' ') + "5\r\n#*e#\r\n",
       {std::nullopt, std::nullopt, std::nullopt, std::nullopt, {std::string(4096, ' ') + "5", "#*e#"}, {}}},
      {";name=" + Utf8Letters(3000) + "\r\n#*e#\r\n",
       {Cp1251ToUtf8(("name=" + Utf8Letters(3000)).substr(0, 4095)),
        std::nullopt,
        std::nullopt,
        std::nullopt,
        {"#*e#"},
        {}}},
  };
  for (const Case& c : cases) {
    const PackDocument pack = ParsePack(c.input);
    ASSERT_EQ(pack.levels.size(), 1u) << c.input.substr(0, 40);
    EXPECT_EQ(pack.levels[0], c.level) << c.input.substr(0, 40);
  }
}

// A name is whatever follows "name" and one more character, whichever that is: "nameX12" gives
// "12". The prefix is case-sensitive. A bare "name" is an empty name, while nullopt means that the
// comment holds no name at all.
TEST(PackRoundTrip, NameLinesAreReadAsTheGameShowsThem) {
  struct Case {
    std::optional<std::string> comment;
    std::optional<std::string> name;
  };
  const Case cases[] = {
      {"name=Шахта", "Шахта"},
      {"name=", ""},
      {"name", ""},
      {"nameX12", "12"},
      {"Name=A", std::nullopt},
      {"just a note", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    PackLevel level;
    level.comment = c.comment;
    EXPECT_EQ(LevelName(level), c.name) << c.comment.value_or("(none)");
  }
  // The steps below share one level, and each relies on the comment left by the step before.
  PackLevel note;
  note.comment = "just a note";
  SetLevelName(note, "");
  EXPECT_EQ(note.comment, "just a note");  // clearing a name keeps a comment that is none
  // A real name takes the place of any comment, so the note is lost here.
  SetLevelName(note, "Новая");
  EXPECT_EQ(note.comment, "name=Новая");
  // Clearing an existing name drops the whole comment line instead of leaving "name=" behind.
  SetLevelName(note, "");
  EXPECT_EQ(note.comment, std::nullopt);
}

// Both lists run in parallel, one entry for each line of the pack. Index 0 is the name, 1 the
// count, 2 and 3 the first map, 4 the blank line and 5 the second map. Levels and rows count from
// 0, and a header line has row -1.
TEST(PackRoundTrip, LineOriginsPointAtTheCheckersLines) {
  const PackDocument pack = ParsePack(";name=a\r\n5\r\n#*e#\r\n#..#\r\n\r\n#*e#\r\n");
  const std::vector<std::string> lines = PackLines(pack);
  const std::vector<LineOrigin> origins = PackLineOrigins(pack);
  ASSERT_EQ(lines.size(), origins.size());
  EXPECT_EQ(lines[3], "#..#");
  EXPECT_EQ(origins[3].level, 0);
  EXPECT_EQ(origins[3].row, 1);
  EXPECT_EQ(origins[1].row, -1);
  EXPECT_EQ(origins[5].level, 1);
  EXPECT_EQ(origins[5].row, 0);
}

TEST(PackFiles, AFailedSaveLeavesTheOldFileAndAMissingPackSaysWhy) {
  const ScratchFolder scratch = testing::MakeScratchFolder();
  const std::filesystem::path& folder = scratch.Path();
  const PackResult<PackDocument> missing = OpenPack(folder / "missing.quarzel");
  ASSERT_FALSE(missing);
  EXPECT_EQ(InRussian(missing.error()), "файл не найден");
  EXPECT_FALSE(OpenPack(folder));  // a folder is no pack
  // Saving onto a folder's name cannot rename over it; nothing else appears.
  std::filesystem::create_directories(folder / "taken.quarzel");
  EXPECT_FALSE(SavePack(ParsePack("#*e#\r\n\r\n"), folder / "taken.quarzel"));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.quarzel"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

// What the editor cannot keep exactly it does not open, or does not save, and
// says why; the file on disk stays as it was.
TEST(PackFiles, WhatCannotBeKeptExactlyIsRefusedWithAReason) {
  const ScratchFolder scratch = testing::MakeScratchFolder();
  const std::filesystem::path file = scratch.Path() / "p.quarzel";
  for (const std::string& utf16 : {std::string("\xFF\xFE#\0*\0e\0\r\0\n\0", 12), std::string("\xFE\xFF\0#\0*", 6)}) {
    std::ofstream(file, std::ios::binary) << utf16;
    const PackResult<PackDocument> opened = OpenPack(file);
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().id, MessageId::Utf16Pack);
  }

  const std::string original = "12\r\n13\r\n\r\n!hint\r\n#*e#\r\n\r\n";
  struct Case {
    const char* name;
    std::function<void(PackDocument&)> edit;
    const char* reason;
  };
  const Case cases[] = {
      {"a hint longer than the game reads", [](PackDocument& p) { p.levels[1].hint = std::string(5000, 'h'); },
       "уровень 2 не сохранить как есть: строка заголовка длиннее 4096 байт"},
      {"a line break in a hint", [](PackDocument& p) { p.levels[1].hint = "one\ntwo"; },
       "уровень 2 не сохранить как есть: в тексте заголовка есть перевод строки"},
      {"a map row that turns into a count", [](PackDocument& p) { p.levels[0].count.reset(); },
       "уровень 1 не сохранить как есть: его строка карты прочтётся как строка заголовка"},
  };
  for (const Case& c : cases) {
    std::ofstream(file, std::ios::binary) << original;
    PackResult<PackDocument> pack = OpenPack(file);
    ASSERT_TRUE(pack);
    c.edit(*pack);
    const PackResult<> saved = SavePack(*pack, file);
    ASSERT_FALSE(saved) << c.name;
    EXPECT_EQ(InRussian(saved.error()).rfind(c.reason, 0), 0u) << c.name << ": " << InRussian(saved.error());
    EXPECT_EQ(ReadBytes(file), original) << c.name;
  }
}

// A pipe, a device or a folder at the name is refused, not replaced by a
// file, and so is a link to one; the save says why.
TEST(PackFiles, ASaveOverAnythingButAnOrdinaryFileIsRefused) {
  const ScratchFolder scratch = testing::MakeScratchFolder();
  const std::filesystem::path& folder = scratch.Path();
  ASSERT_EQ(::mkfifo((folder / "pipe.quarzel").c_str(), 0600), 0);
  std::filesystem::create_symlink(folder / "pipe.quarzel", folder / "link.quarzel");
  std::filesystem::create_symlink("/dev/null", folder / "null.quarzel");
  std::filesystem::create_directory(folder / "folder.quarzel");
  const PackDocument pack = ParsePack("#*e#\r\n\r\n");
  for (const char* name : {"pipe.quarzel", "link.quarzel", "null.quarzel", "folder.quarzel"}) {
    const PackResult<> saved = SavePack(pack, folder / name);
    ASSERT_FALSE(saved) << name;
    EXPECT_EQ(InRussian(saved.error()), "это не файл набора уровней") << name;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(folder / "pipe.quarzel"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.quarzel"));
  EXPECT_TRUE(std::filesystem::is_character_file(folder / "null.quarzel"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 4);
}

TEST(PackFiles, ARelativePackIsFoundHereElseInTheDataFolder) {
  const ScratchFolder hereScratch = testing::MakeScratchFolder();
  const ScratchFolder dataScratch = testing::MakeScratchFolder();
  const std::filesystem::path& here = hereScratch.Path();
  const std::filesystem::path& data = dataScratch.Path();
  std::ofstream(here / "both.quarzel") << "x";
  std::ofstream(data / "both.quarzel") << "x";
  std::ofstream(data / "data-only.quarzel") << "x";
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(here);
  struct Case {
    std::filesystem::path argument;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {"both.quarzel", "both.quarzel"},
      {"data-only.quarzel", data / "data-only.quarzel"},
      {"new.quarzel", "new.quarzel"},
      {data / "both.quarzel", data / "both.quarzel"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolvePackArgument(c.argument, data), c.expected) << c.argument;
  std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace quarzel::editor
