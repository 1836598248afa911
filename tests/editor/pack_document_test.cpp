#include "editor/pack_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "check/pack_checker.h"
#include "editor/pack_file.h"
#include "scratch_folder.h"
#include "world/text_codec.h"

namespace quarzel::editor {
namespace {

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
      {"CR alone ends lines", "#*e#\r#..#\r\r", "#*e#\r\n#..#\r\n\r\n"},
      {"a level of 200 x 200", Rows(200, 200) + "\r\n", ""},
      {"an empty file", "", ""},
  };
  return cases;
}

TEST(PackRoundTrip, AwkwardPacksAreWrittenAsTheLoaderReadsThem) {
  for (const RoundTripCase& c : RoundTripCases()) {
    const std::string expected = c.output.empty() ? c.input : c.output;
    const PackDocument pack = ParsePack(c.input);
    EXPECT_EQ(SerializePack(pack), expected) << c.name;
    // Saving is stable: what was saved reads back as the same pack.
    EXPECT_EQ(ParsePack(expected), pack) << c.name;
  }
}

TEST(PackRoundTrip, HeadersAreTakenInTheLoadersOrderOnly) {
  struct Case {
    const char* input;
    PackLevel level;
  };
  const Case cases[] = {
      {";name=A\r\n12\r\n!go\r\n%20\r\n#*e#\r\n", {"name=A", "12", "go", "20", {"#*e#"}}},
      {"!go\r\n#*e#\r\n", {std::nullopt, std::nullopt, "go", std::nullopt, {"#*e#"}}},
      {"%5\r\n!go\r\n#*e#\r\n", {std::nullopt, std::nullopt, std::nullopt, "5", {"!go", "#*e#"}}},
      {".7\r\n#*e#\r\n", {std::nullopt, ".7", std::nullopt, std::nullopt, {"#*e#"}}},
      {"12\r\n13\r\n", {std::nullopt, "12", std::nullopt, std::nullopt, {"13"}}},
  };
  for (const Case& c : cases) {
    const PackDocument pack = ParsePack(c.input);
    ASSERT_EQ(pack.levels.size(), 1u) << c.input;
    EXPECT_EQ(pack.levels[0], c.level) << c.input;
  }
}

TEST(PackRoundTrip, ATextWithoutAWindows1251FormTurnsThePackToUtf8) {
  PackDocument pack = ParsePack("\x3bname=\xC0\r\n!\xC1\r\n#*e#\r\n\r\n");
  ASSERT_EQ(pack.encoding, TextEncoding::Cp1251);
  EXPECT_EQ(*pack.levels[0].hint, "Б");
  SetLevelName(pack.levels[0], "€");  // has a Windows-1251 byte
  EXPECT_EQ(SerializePack(pack), "\x3bname=\x88\r\n!\xC1\r\n#*e#\r\n\r\n");
  SetLevelName(pack.levels[0], "中");
  EXPECT_EQ(SerializePack(pack), ";name=中\r\n!Б\r\n#*e#\r\n\r\n");
}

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
  PackLevel note;
  note.comment = "just a note";
  SetLevelName(note, "");
  EXPECT_EQ(note.comment, "just a note");  // clearing a name keeps a comment that is none
  SetLevelName(note, "Новая");
  EXPECT_EQ(note.comment, "name=Новая");
  SetLevelName(note, "");
  EXPECT_EQ(note.comment, std::nullopt);
}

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
  const Result<PackDocument> missing = OpenPack(folder / "missing.quarzel");
  ASSERT_FALSE(missing);
  EXPECT_FALSE(missing.error().empty());
  EXPECT_FALSE(OpenPack(folder));  // a folder is no pack
  // Saving onto a folder's name cannot rename over it; nothing else appears.
  std::filesystem::create_directories(folder / "taken.quarzel");
  EXPECT_FALSE(SavePack(ParsePack("#*e#\r\n\r\n"), folder / "taken.quarzel"));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.quarzel"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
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
