#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/level_loading.h"
#include "app/menu_commands.h"
#include "app/progression.h"
#include "desktop/dialogs/about_dialog.h"
#include "desktop/dialogs/hiscores_dialog.h"
#include "desktop/dialogs/level_dialog.h"
#include "desktop/dialogs/packs_dialog.h"
#include "desktop/dialogs/text_dialogs.h"
#include "desktop/game_menus.h"
#include "desktop/language.h"
#include "desktop/level_texts.h"
#include "desktop/message_texts.h"
#include "desktop/texts.h"
#include "desktop/translating_ui.h"
#include "desktop_test_support.h"
#include "persist/hiscores.h"
#include "tape/tape_folder.h"
#include "world/level_list.h"

namespace quarzel::desktop {
namespace {

// Every text a player reads in the widget: its title, labels, buttons, menus.
std::vector<QString> ShownTexts(QWidget& widget) {
  std::vector<QString> texts = QtWidgetTexts(widget);
  for (const DialogButton* button : widget.findChildren<DialogButton*>()) texts.push_back(button->Text());
  for (const ShadowTitle* title : widget.findChildren<ShadowTitle*>()) texts.push_back(title->Text());
  return texts;
}

class InLanguage : public ::testing::Test {
 protected:
  // The empty code stands for Russian. Without this reset the next test would start in the
  // language this one chose.
  void TearDown() override { UseLanguage("", TestAssetsFolder()); }
  void Use(const QString& language) {
    ASSERT_TRUE(UseLanguage(language, TestAssetsFolder())) << language.toStdString();
  }
};

TEST_F(InLanguage, EveryMenuAndDialogShowsTheChosenLanguage) {
  const DialogArt art(TestAssetsFolder());
  const std::filesystem::path pack = TestAssetsFolder() / "Quarzel.quarzel";
  for (const QString& language : {QString(), QString(kEnglish)}) {
    // Set before the widgets are built, and they are built anew for each language, so the test
    // does not depend on open dialogs changing their texts.
    Use(language);
    QMenuBar bar;
    BuildGameMenus(&bar, [](MenuCommand) {});
    HiscoreTable table;
    MessageDialog message(nullptr, art);
    InputDialog input(nullptr, art);
    HiscoresDialog hiscores(nullptr, art, table);
    LevelDialog levels(nullptr, art, pack, 1);
    PacksDialog packs(nullptr, art, {"Quarzel.quarzel"});
    AboutDialog about(nullptr, art);
    struct Shown {
      const char* name;
      QWidget& widget;
    };
    for (const Shown& shown :
         {Shown{"menus", bar}, Shown{"message", message}, Shown{"input", input}, Shown{"hiscores", hiscores},
          Shown{"levels", levels}, Shown{"packs", packs}, Shown{"about", about}}) {
      // Guards the English half: a search that found no texts at all would pass there, but fails
      // here in the Russian round.
      bool anyRussian = false;
      for (const QString& text : ShownTexts(shown.widget)) {
        anyRussian = anyRussian || HasCyrillic(text);
        if (!language.isEmpty()) {
          EXPECT_FALSE(HasCyrillic(text)) << shown.name << ": " << text.toStdString();
        }
      }
      // In Russian, the designed texts are there as they were.
      if (language.isEmpty()) {
        EXPECT_TRUE(anyRussian) << shown.name;
      }
    }
    if (!language.isEmpty()) {
      // Rows count from 0, so this is the third one. The strings given to findChild are object
      // names; a widget renamed in its dialog must be renamed here too.
      EXPECT_EQ(levels.findChild<QListWidget*>("lstLevNum")->item(2)->text(), "Crush");
      EXPECT_EQ(bar.findChild<QAction*>("mnuLevelPack")->text(), "Level pack...");
    } else {
      EXPECT_EQ(bar.findChild<QAction*>("mnuLevelPack")->text(), "Набор уровней...");
    }
  }
}

TEST_F(InLanguage, UnknownLanguagesAreRefused) {
  // Codes must match exactly: another case, a longer name or a path in front is refused, and the
  // language in use stays Russian.
  for (const char* code : {"de", "EN", "english", "../en"}) {
    EXPECT_FALSE(IsKnownLanguage(code)) << code;
    EXPECT_FALSE(UseLanguage(code, TestAssetsFolder())) << code;
    EXPECT_EQ(CurrentLanguage(), QString()) << code;
  }
  EXPECT_FALSE(UseLanguage(kEnglish, TestAssetsFolder() / "no such folder"));
  EXPECT_EQ(CurrentLanguage(), QString()) << "a missing translation leaves Russian";
}

// Ports that do nothing, and dialogs that keep every text they would show.
struct QuietPorts : Canvas, SoundDevice, KeyState, Clock, Random {
  void ResetPlayfield(int, int) override {}
  void DrawSprite(int, int, int, int) override {}
  void Refresh() override {}
  void Play(Sound, const std::filesystem::path&) override {}
  bool Query(Key) override { return false; }
  double Now() override { return now += 1; }
  double NextUnit() override { return 0.5; }
  double now = 0;
};

struct RecordingUi : UiShows, UiAsks {
  void SetCaption(const std::string& text) override { caption = text; }
  void ShowStatus(const std::string& line) override { texts.push_back(line); }
  void ShowMessage(MessageId title, const Message& text) override {
    texts.push_back(ShownText(title).toStdString());
    texts.push_back(ShownText(text).toStdString());
  }
  std::string AskText(MessageId title, MessageId text) override {
    texts.push_back(ShownText(title).toStdString());
    texts.push_back(ShownText(text).toStdString());
    return "Tester";
  }
  void ShowHiscores(const HiscoreTable&) override {}
  std::optional<std::int16_t> ChooseLevel(const std::string&, std::int16_t) override { return std::nullopt; }
  PackChoice ChoosePack(const std::vector<std::string>&) override { return {}; }
  void ShowAbout() override {}
  // As QtUi answers when the file is gone.
  Result<> OpenInEditor(const std::filesystem::path&) override {
    return Failure{Texts::tr("файл не найден.").toStdString()};
  }
  std::string caption;
  std::vector<std::string> texts;
};

class CoreInEnglish : public InLanguage {
 protected:
  CoreInEnglish() : ui(shown), game(Ports{ports, ports, ui, shown, ports, ports, ports, hiscores}, Folders()) {
    ui.Follow(game);
  }
  GameFolders Folders() const {
    GameFolders folders;
    folders.program = folder.path().toStdString();
    folders.userData = folder.path().toStdString();
    return folders;
  }
  std::filesystem::path Write(const char* name, const std::string& content) const {
    const std::filesystem::path file = std::filesystem::path(folder.path().toStdString()) / name;
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }

  QTemporaryDir folder;
  QuietPorts ports;
  HiscoreFiles hiscores;
  RecordingUi shown;
  TranslatingUi ui;
  Game game;
};

// Blank lines part the levels; a line starting with ;name= gives the name, one starting with ! the
// hint. The second level has no hint, and a case below relies on that.
constexpr char kTwoLevels[] =
    ";name=Проверка\r\n!Идите направо\r\n######################\r\n#*..7...............e#\r\n"
    "######################\r\n\r\n;name=Вторая\r\n######################\r\n#*..................e#\r\n"
    "######################\r\n\r\n";

TEST_F(CoreInEnglish, EveryMessageOfTheCoreIsTranslated) {
  Use(kEnglish);
  const std::filesystem::path pack = Write("two.quarzel", kTwoLevels);
  Write("two.quarzel.en", "[1]\nname=Check\nhint=Walk to the right\n");
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a pack that is missing",
       [&] { LoadLevel(game, 1, "missing.quarzel"); },
       {"Error", "Cannot open the level pack \"missing.quarzel\": file not found"}},
      {"a folder as the pack",
       [&] { LoadLevel(game, 1, folder.path().toStdString()); },
       {"Error", "Cannot open the level pack \"" + folder.path().toStdString() + "\": it is not a level pack file"}},
      {"the hint from the side file",
       [&] {
         game.world.packPath = pack.string();
         LoadLevel(game, 1, pack.string());
         RunMenuCommand(game, MenuCommand::Solution);
       },
       {"Solution", "Walk to the right"}},
      {"a level without a hint",
       [&] {
         LoadLevel(game, 2, pack.string());
         RunMenuCommand(game, MenuCommand::Solution);
       },
       {"Solution", "You are on your own here."}},
      {"the editor cannot open the pack",
       [&] { RunMenuCommand(game, MenuCommand::EditPack); },
       {"Error", "Cannot open the level pack in an editor: file not found."}},
      {"a file where the tapes go",
       [&] {
         tape::TapeFolder tapes(Write("tapes", "x"), game.folders.program, ui);
         tapes.Begin(pack.string());
       },
       {"Error", "Cannot record the game in the folder \"" + folder.path().toStdString() +
                     "/tapes\": it is not a folder. The game goes on without a recording."}},
      {"the end of the pack",
       [&] {
         game.world.levelNumber = 2;
         game.world.lives = 3;  // worth a place in the hiscore table
         GoToLevel(game, LevelStep::Completed);
       },
       {"All done!",
        "Congratulations! You have finished every level.\r\nTo see which other level packs there are, choose "
        "Level/Level pack... in the menu (Ctrl+L).",
        "Congratulations!", "You scored high enough for the hiscore table. Enter the name to write in it:"}},
  };
  for (const Case& c : cases) {
    shown.texts.clear();
    c.act();
    EXPECT_EQ(shown.texts, c.expected) << c.what;
    for (const std::string& text : shown.texts) EXPECT_FALSE(HasCyrillic(text)) << c.what << ": " << text;
  }
}

TEST_F(CoreInEnglish, CaptionNamesTheLevelFromTheSideFile) {
  const std::filesystem::path pack = Write("two.quarzel", kTwoLevels);
  Write("two.quarzel.en", "[1]\nname=Check\n");
  game.world.packPath = pack.string();
  struct Case {
    QString language;
    std::int16_t level;
    bool practice;
    std::string caption;
  };
  for (const Case& c :
       {Case{kEnglish, 1, false, "Quarzel - Check"}, Case{kEnglish, 2, false, "Quarzel - Вторая"},
        Case{"", 1, false, "Quarzel - Проверка"}, Case{kEnglish, 1, true, "Quarzel - Check — practice"},
        Case{kEnglish, 2, true, "Quarzel - Вторая — practice"}, Case{"", 1, true, "Quarzel - Проверка — практика"}}) {
    Use(c.language);
    game.practice = c.practice;
    LoadLevel(game, c.level, pack.string());
    EXPECT_EQ(shown.caption, c.caption) << c.level;
  }
  game.practice = false;
  Use(kEnglish);
  ui.SetCaption("Quarzel for Windows");
  EXPECT_EQ(shown.caption, "Quarzel for Windows");
  ui.ShowStatus("Level: 1          0012");
  EXPECT_EQ(shown.texts.back(), "Level: 1          0012");
}

// Each message's parts, as markers that show where they land.
Message WithMarkedParts(MessageId id) {
  Message message{id, {}};
  for (char n = '1'; RussianText(id).find(std::string("%") + n) != std::string_view::npos; ++n) {
    message.parts.emplace_back(std::string("<") + n + ">");
  }
  return message;
}

TEST_F(InLanguage, EveryMessageHasItsEnglishWithItsPartsInPlace) {
  Use(kEnglish);
  for (std::size_t i = 0; i < kMessageIdCount; ++i) {
    const auto id = static_cast<MessageId>(i);
    // The translations know a message by the game's own wording.
    EXPECT_EQ(TranslatableText(id), RussianText(id)) << i;
    const Message message = WithMarkedParts(id);
    const std::string english = ShownText(message).toStdString();
    EXPECT_FALSE(HasCyrillic(english)) << english;
    for (std::size_t n = 0; n < message.parts.size(); ++n) {
      EXPECT_EQ(english.find(std::get<std::string>(message.parts[n])),
                english.rfind(std::get<std::string>(message.parts[n])))
          << english;
      EXPECT_NE(english.find(std::get<std::string>(message.parts[n])), std::string::npos) << english;
    }
  }
  // A known part is translated in its place; a part's own "%2" stays as it is.
  EXPECT_EQ(ShownText({MessageId::PackUnopenable, {"50%2 off.quarzel", MessageId::FileMissing}}).toStdString(),
            "Cannot open the level pack \"50%2 off.quarzel\": file not found");
}

TEST_F(CoreInEnglish, RussianPassesEveryTextAsItIs) {
  Use("");
  for (std::size_t i = 0; i < kMessageIdCount; ++i) {
    const Message message = WithMarkedParts(static_cast<MessageId>(i));
    shown.texts.clear();
    ui.ShowMessage(MessageId::ErrorTitle, message);
    EXPECT_EQ(shown.texts, (std::vector<std::string>{"Ошибка", InRussian(message)}));
  }
  ui.ShowStatus("Level: 1 ");
  EXPECT_EQ(shown.texts.back(), "Level: 1 ");
  ui.SetCaption(kStartCaption);
  EXPECT_EQ(shown.caption, kStartCaption);
}

TEST(LevelTexts, SideFileFormat) {
  struct Case {
    const char* content;
    LevelTexts expected;
  };
  const Case cases[] = {
      {"", {}},
      {"[1]\nname=One\nhint=Go\n", {{1, {"One", "Go"}}}},
      {"# comment\r\n\r\n[2]\r\nhint=Only a hint\r\n", {{2, {std::nullopt, "Only a hint"}}}},
      {"[3]\nname=\n", {{3, {"", std::nullopt}}}},
      {"name=before any level\n[1]\nname=A\n[1]\nhint=B\n", {{1, {"A", "B"}}}},
      {"[0]\nname=zero\n[x]\nname=x\n[-1]\nname=minus\n", {}},
      {"[4]\nName=wrong case\nnamex=no\n hint=indented\nname=Four = 4\n", {{4, {"Four = 4", std::nullopt}}}},
      {"[5]\nhint=Ёлки: «кавычки», UTF-8\n", {{5, {std::nullopt, "Ёлки: «кавычки», UTF-8"}}}},
  };
  for (const Case& c : cases) {
    const LevelTexts parsed = ParseLevelTexts(c.content);
    ASSERT_EQ(parsed.size(), c.expected.size()) << c.content;
    for (const auto& [level, text] : c.expected) {
      ASSERT_EQ(parsed.count(level), 1u) << c.content;
      EXPECT_EQ(parsed.at(level).name, text.name) << c.content;
      EXPECT_EQ(parsed.at(level).hint, text.hint) << c.content;
    }
  }
  EXPECT_EQ(SideFile("/games/My pack.quarzel", "en"), std::filesystem::path("/games/My pack.quarzel.en"));
  EXPECT_TRUE(ReadLevelTexts("/no/such/file.en").empty());
  // A pipe in its place would never end: it is no side file.
  const QTemporaryDir folder;
  const std::string pipe = folder.filePath("pack.quarzel.en").toStdString();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_TRUE(ReadLevelTexts(pipe).empty());
}

// When the packs change, their side files must follow: every shipped pack
// has one, every level its English name and hint, and there is no entry for
// a level the pack lacks.
TEST(LevelTexts, EveryShippedPackHasEveryLevelInEnglish) {
  for (const auto& entry : std::filesystem::directory_iterator(QUARZEL_SOURCE_DIR "/assets")) {
    if (entry.path().extension() != ".quarzel") continue;
    const std::filesystem::path side = SideFile(entry.path(), kEnglish);
    EXPECT_TRUE(std::filesystem::exists(side)) << "no English side file for " << entry.path();
    const std::vector<std::string> levels = LoadLevelList(entry.path());
    const LevelTexts texts = ReadLevelTexts(side);
    // Equal sizes, together with an entry found for each level below, rule out entries for levels
    // the pack lacks.
    EXPECT_EQ(texts.size(), levels.size()) << side;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      const int level = static_cast<int>(i) + 1;
      const auto found = texts.find(level);
      ASSERT_NE(found, texts.end()) << side << ": no entry for level " << level << " (" << levels[i] << ")";
      EXPECT_TRUE(found->second.name && !found->second.name->empty()) << side << " level " << level;
      EXPECT_TRUE(found->second.hint && !found->second.hint->empty()) << side << " level " << level;
      EXPECT_FALSE(HasCyrillic(found->second.name.value_or("")) || HasCyrillic(found->second.hint.value_or("")))
          << side << " level " << level;
    }
  }
}

}  // namespace
}  // namespace quarzel::desktop
