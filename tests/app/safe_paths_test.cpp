// Pack paths that a shell or a naive parser would take apart: each opens,
// survives the settings file and reaches the editor as one path, unchanged.

#include <gtest/gtest.h>

#include <fstream>

#include "app/menu_commands.h"
#include "app/progression.h"
#include "persist/hiscores.h"
#include "persist/settings.h"
#include "test_support.h"
#include "world/text_codec.h"

namespace quarzel {
namespace {

using testing::TestGame;

const char* const kAwkwardNames[] = {
    "my pack.quarzel",
    "a,b.quarzel",
    "it's \"best\".quarzel",
    "\"leading quote.quarzel",
    " leading blank.quarzel",
    "-rf.quarzel",
    "--help",
    "Пещеры.quarzel",
    "ВЁ.quarzel",  // its Windows-1251 bytes read as UTF-8 would be another name
    "$(touch gotcha); `id` | & > < * ? ~ #!.quarzel",
};

constexpr char kPack[] = ";name=Awkward\r\n#*7e#\r\n";

bool HasQuote(const std::string& text) {
  return text.find('"') != std::string::npos;
}

// The name in the program folder, as the pack chooser gives it, and the
// absolute path of a file of that name in a folder of that name.
std::vector<std::string> PathsFor(TestGame& t, const std::string& name) {
  const std::filesystem::path folder = t.folder / "packs" / PathFromUtf8(name);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / PathFromUtf8(name), std::ios::binary) << kPack;
  t.WriteFile(name, kPack);
  return {name, PathToUtf8(folder / PathFromUtf8(name))};
}

std::filesystem::path FileNamed(const Game& game) {
  return game.PackFile().lexically_normal();
}

TEST(SafePaths, AwkwardPacksOpenSaveAndReachTheEditorWhole) {
  for (const std::string name : kAwkwardNames) {
    TestGame t;
    t->folders.settings = t.folder / "quarzel.ini";
    for (const std::string& path : PathsFor(t, name)) {
      SCOPED_TRACE(path);
      const std::filesystem::path file = PathFromUtf8(path).is_absolute() ? PathFromUtf8(path) : t.folder / name;

      // The command line gives one argument unchanged, unless it holds
      // quotes, which the command line removes: such packs come from the
      // pack chooser.
      if (HasQuote(path)) {
        t.ui.packChoice = {PackChoiceKind::Chosen, path};
        RunMenuCommand(*t, MenuCommand::ChoosePack);
      } else {
        StartUp(*t, PackPathFromArguments({path}));
      }
      EXPECT_EQ(t->world.packPath, path);
      EXPECT_EQ(t->world.gameState, GameState::Playing);
      EXPECT_EQ(t->caption, "Quarzel - Awkward");

      t.ui.editedFiles.clear();
      RunMenuCommand(*t, MenuCommand::EditPack);
      EXPECT_EQ(t.ui.editedFiles, std::vector<std::filesystem::path>{file});
      EXPECT_TRUE(t.ui.messages.empty());

      const Result<> written = ShutDown(*t);
      ASSERT_TRUE(written) << written.error();
      TestGame next;
      next->folders = t->folders;
      StartUp(*next, "");
      EXPECT_EQ(FileNamed(*next), FileNamed(*t));
      EXPECT_EQ(next->world.gameState, GameState::Playing);
      EXPECT_EQ(next->caption, "Quarzel - Awkward");
    }
  }
}

// The settings file keeps the path as written where the format can hold it.
TEST(SafePaths, TheSettingsLineIsThePathWhereItCanBe) {
  struct Case {
    const char* path;
    const char* line;
  };
  const Case cases[] = {
      {"/levels/my pack.quarzel", "/levels/my pack.quarzel\r\n"},
      {"/levels/-rf.quarzel", "/levels/-rf.quarzel\r\n"},
      {"/levels/it's \"best\".quarzel", "/levels/it's \"best\".quarzel\r\n"},
      {"/levels/a,b.quarzel", "\"/levels/a,b.quarzel\"\r\n"},
      {"\"leading quote.quarzel", "./\"leading quote.quarzel\r\n"},
      {" leading blank.quarzel", "\" leading blank.quarzel\"\r\n"},
      {" \"blank and quote.quarzel", "./ \"blank and quote.quarzel\r\n"},
      {"\xEF\xBB\xBF"
       "mark.quarzel",
       "./\xEF\xBB\xBF"
       "mark.quarzel\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(SettingsLine(c.path), c.line) << c.path;
}

TEST(SafePaths, TextIsStoredInWindows1251OnlyWhenItReadsBackAlike) {
  EXPECT_EQ(EncodeText("Пещеры"), "\xCF\xE5\xF9\xE5\xF0\xFB");
  EXPECT_EQ(EncodeText("ВЁ"), "ВЁ");  // C2 A8 would read back as the UTF-8 of "¨"
  for (const char* text : {"Пещеры", "ВЁ", "plain", "мой пак"}) EXPECT_EQ(DecodeText(EncodeText(text)), text);
  // Every byte reads back as itself, the unassigned 0x98 included.
  for (int byte = 0; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(one)), one) << byte;
  }

  // A hiscore name too long for its record keeps the longest start that
  // reads back alike: ending in "В", its Windows-1251 bytes are no UTF-8.
  TestGame t;
  t->world.packPath = "p.quarzel";
  t->world.score = 1;
  t.ui.answer = "a";
  for (int i = 0; i < 40; ++i) t.ui.answer += "ВЁ";
  RecordHiscore(*t);
  ShowHiscoreTable(*t);
  ASSERT_EQ(t.ui.hiscoresShown.size(), 2u);
  EXPECT_EQ(t.ui.hiscoresShown[1][0].first, t.ui.answer.substr(0, t.ui.answer.size() - std::string("Ё").size()));
}

}  // namespace
}  // namespace quarzel
