#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "desktop/desktop_app.h"
#include "desktop/game_window.h"
#include "desktop/language.h"
#include "desktop/preferences.h"
#include "desktop_test_support.h"
#include "editor/editor_window.h"
#include "editor/pack_file.h"
#include "editor/resize_dialog.h"
#include "editor/russian_buttons.h"
#include "editor/side_texts.h"
#include "editor_test_helpers.h"
#include "scratch_folder.h"

namespace quarzel::editor {
namespace {

using desktop::HasCyrillic;
using desktop::TestAssetsFolder;

// Every text the editor's author reads in the widget (the palette's
// tooltips name each tile in both languages and are left out).
std::vector<QString> ShownTexts(QWidget& widget) {
  std::vector<QString> texts = desktop::QtWidgetTexts(widget);
  for (const QAbstractButton* button : widget.findChildren<QAbstractButton*>()) texts.push_back(button->text());
  for (const QDockWidget* dock : widget.findChildren<QDockWidget*>()) texts.push_back(dock->windowTitle());
  for (const QToolBar* bar : widget.findChildren<QToolBar*>()) texts.push_back(bar->windowTitle());
  for (const QComboBox* box : widget.findChildren<QComboBox*>()) {
    for (int i = 0; i < box->count(); ++i) texts.push_back(box->itemText(i));
  }
  return texts;
}

// The editor started with the preferences of a configuration folder of its own.
class EditorLanguage : public ::testing::Test {
 protected:
  void SetUp() override {
    oldConfig_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config_.string()));
  }
  void TearDown() override {
    desktop::UseLanguage("", TestAssetsFolder());
    qputenv("XDG_CONFIG_HOME", oldConfig_);
  }

  QByteArray oldConfig_;
  ScratchFolder scratch_ = testing::MakeScratchFolder();
  std::filesystem::path config_ = scratch_.Path();
};

TEST_F(EditorLanguage, TheTextsFollowTheOptionElseThePreference) {
  struct Case {
    const char* name;
    std::optional<QString> saved;         // the language in preferences.ini, none for no file
    // No value means the option was not given, which differs from "": in the last case "" has to
    // win over a saved "en".
    std::optional<std::string> language;  // --language: "" for ru
    bool english;
  };
  for (const Case& c : {
           Case{"no option, no preference", std::nullopt, std::nullopt, false},
           Case{"--language en", std::nullopt, "en", true},
           Case{"English saved earlier", "en", std::nullopt, true},
           Case{"--language ru over English saved", "en", "", false},
       }) {
    SCOPED_TRACE(c.name);
    // Choosing a language also saves it, so the folder is emptied to keep one case's choice from
    // becoming the next one's preference.
    std::filesystem::remove_all(config_);
    if (c.saved) {
      desktop::Preferences saved;
      saved.language = *c.saved;
      ASSERT_TRUE(desktop::SavePreferences(desktop::PreferencesFile(), saved));
    }
    desktop::DesktopOptions options;
    options.language = c.language;
    desktop::ChooseLanguage(options, TestAssetsFolder());

    EditorWindow window(TestAssetsFolder());
    ResizeDialog resize(10, 10);
    bool anyRussian = false;
    for (QWidget* widget : std::initializer_list<QWidget*>{&window, &resize}) {
      for (const QString& text : ShownTexts(*widget)) {
        anyRussian = anyRussian || HasCyrillic(text);
        if (c.english) {
          EXPECT_FALSE(HasCyrillic(text)) << text.toStdString();
        }
      }
    }
    // One Cyrillic text is enough for a Russian case, since some texts may hold no letters at all.
    // It also fails a Russian case in which no Cyrillic text was collected.
    EXPECT_EQ(anyRussian, !c.english);
    EXPECT_EQ(window.windowTitle(),
              c.english ? "Quarzel level editor - new pack" : "Редактор уровней Quarzel - новый набор");
    EXPECT_EQ(window.findChild<QAction*>("letter_111")->text(), c.english ? "Boulder" : "Валун");
    // The option is kept as the choice of the next start.
    EXPECT_EQ(desktop::LoadPreferences(desktop::PreferencesFile()).language, c.english ? "en" : "");
  }
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Why a pack cannot be opened or saved is told in the editor's language,
// the file's name in its frame; in Russian as the game words it.
TEST_F(EditorLanguage, WhyAPackCannotBeOpenedOrSavedFollowsTheLanguage) {
  const std::filesystem::path folder = config_ / "packs";
  std::filesystem::create_directories(folder / "folder.quarzel");
  std::ofstream(folder / "utf16.quarzel", std::ios::binary) << std::string("\xFF\xFE#\0*\0e\0\r\0\n\0", 12);
  std::ofstream(folder / "large.quarzel", std::ios::binary) << "#*e#\n";
  std::filesystem::resize_file(folder / "large.quarzel", kMaxPackBytes + 1);
  std::ofstream(folder / "a file", std::ios::binary) << "x";
  const auto longHint = [](PackLevel& level) { level.hint = std::string(5000, 'h'); };
  const auto noEdit = [](PackLevel&) {};
  struct Case {
    const char* file;
    std::function<void(PackLevel&)> edit;  // none: opened, else edited and saved
    const char* russian;
    const char* english;
  };
  const Case cases[] = {
      {"missing.quarzel", nullptr, "файл не найден", "file not found"},
      {"folder.quarzel", nullptr, "это не файл набора уровней", "it is not a level pack file"},
      {"utf16.quarzel", nullptr, "файл записан в кодировке UTF-16, а набор уровней читается в UTF-8 или Windows-1251",
       "the file is written in UTF-16, but a level pack is read in UTF-8 or Windows-1251"},
      {"large.quarzel", nullptr, "файл слишком велик для набора уровней", "the file is too large for a level pack"},
      {"long.quarzel", longHint,
       "уровень 1 не сохранить как есть: строка заголовка длиннее 4096 байт, которые читает игра",
       "level 1 cannot be saved as it is: a header line is longer than the 4096 bytes the game reads"},
      {"a file/new.quarzel", noEdit, "это не папка", "it is not a folder"},
  };
  for (const bool english : {false, true}) {
    ASSERT_TRUE(desktop::UseLanguage(english ? desktop::kEnglish : "", TestAssetsFolder()));
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(english ? "en: " : "ru: ") + c.file);
      EditorWindow window(TestAssetsFolder());
      const std::filesystem::path file = folder / c.file;
      const QString path = QString::fromStdString(file.string());
      const auto told = testing::AnswerWhenAsked(QMessageBox::Ok);
      if (c.edit) {
        PackLevel level = window.Model().Level(0);
        c.edit(level);
        window.Model().EditLevel(0, level, QStringLiteral("edit"));
        EXPECT_FALSE(window.SaveTo(file));
        window.Model().UndoStack().setClean();
      } else {
        EXPECT_FALSE(window.OpenFile(file));
      }
      ASSERT_TRUE(told->has_value());
      const QString frame =
          c.edit ? (english ? "Cannot save the pack \"%1\": %2" : "Не удалось сохранить набор \"%1\": %2")
                 : (english ? "Cannot open the level pack \"%1\": %2" : "Не удалось открыть набор уровней \"%1\": %2");
      EXPECT_EQ(told->value().toStdString(),
                frame.arg(path, QString::fromUtf8(english ? c.english : c.russian)).toStdString());
    }
  }
}

// Qt's question buttons and file dialogs read in the editor's language,
// whether or not Qt's own translation is on the system.
TEST_F(EditorLanguage, QuestionsAndFileDialogsSpeakTheEditorsLanguage) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "en" : "ru");
    ASSERT_TRUE(desktop::UseLanguage(english ? desktop::kEnglish : "", TestAssetsFolder()));
    QStringList buttons;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      for (const QAbstractButton* button : box->buttons()) buttons << button->text();
      box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(
        Ask(nullptr, QStringLiteral("?"), QStringLiteral("?"), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes),
        QMessageBox::No);
    buttons.sort();
    EXPECT_EQ(buttons.join(", ").toStdString(), english ? "No, Yes" : "Да, Нет");

    EditorWindow window(TestAssetsFolder());
    QStringList labels;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      for (const QFileDialog::DialogLabel label : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType,
                                                   QFileDialog::Accept, QFileDialog::Reject})
        labels << dialog->labelText(label);
      dialog->reject();
    });
    const QList<QAction*> actions = window.findChildren<QAction*>();
    const auto saveAs = std::find_if(actions.begin(), actions.end(), [&](const QAction* action) {
      return action->text() == (english ? "Save &as…" : "Сохранить &как…");
    });
    ASSERT_NE(saveAs, actions.end());
    (*saveAs)->trigger();
    EXPECT_EQ(labels.join(", ").toStdString(), english ? "Look in:, File name:, Files of type:, Save, Cancel"
                                                       : "Папка:, Имя файла:, Тип файлов:, Сохранить, Отмена");
  }
}

// A pack of three levels with an English side file for two of them.
class EnglishSideFile : public EditorLanguage {
 protected:
  void SetUp() override {
    EditorLanguage::SetUp();
    ASSERT_TRUE(desktop::UseLanguage(desktop::kEnglish, TestAssetsFolder()));
    std::ofstream(pack_, std::ios::binary) << ";name=Первый\n!Копай.\n"
                                           << kRoom << "\n;name=Второй\n"
                                           << kRoom << "\n;name=Третий\n"
                                           << kRoom;
    std::ofstream(side_, std::ios::binary) << kSide;
    window_ = std::make_unique<EditorWindow>(TestAssetsFolder());
    ASSERT_TRUE(window_->OpenFile(pack_));
  }
  void TearDown() override {
    window_->Model().UndoStack().setClean();
    window_.reset();
    EditorLanguage::TearDown();
  }
  QStringList Titles() const {
    QStringList titles;
    const auto* list = window_->findChild<QListWidget*>("levelList");
    for (int i = 0; i < list->count(); ++i) titles << list->item(i)->text();
    return titles;
  }

  static constexpr char kRoom[] = "######################\n#*..................e#\n######################\n";
  static constexpr char kSide[] = "# English names.\n\n[1]\nname=First\nhint=Dig.\n\n[3]\nname=Third\n";
  std::filesystem::path pack_ = config_ / "p.quarzel";
  std::filesystem::path side_ = config_ / "p.quarzel.en";
  std::unique_ptr<EditorWindow> window_;
};

TEST_F(EnglishSideFile, TheListAndTheFieldsShowTheSideTextsBesideThePacksOwn) {
  EXPECT_EQ(Titles(), (QStringList{"1. First", "2. Второй", "3. Third"}));
  auto* name = window_->findChild<QLineEdit*>("levelName");
  auto* sideName = window_->findChild<QLineEdit*>("sideName");
  auto* sideHint = window_->findChild<QLineEdit*>("sideHint");
  ASSERT_NE(sideName, nullptr);
  ASSERT_NE(sideHint, nullptr);
  EXPECT_EQ(name->text(), QStringLiteral("Первый"));
  EXPECT_EQ(sideName->text(), QStringLiteral("First"));
  EXPECT_EQ(sideHint->text(), QStringLiteral("Dig."));

  window_->SelectLevel(1);
  EXPECT_TRUE(sideName->text().isEmpty());
  QTest::keyClicks(sideName, QStringLiteral("Second"));
  EXPECT_EQ(Titles()[1], QStringLiteral("2. Second"));
  EXPECT_EQ(window_->Model().Level(1).comment, "name=Второй");  // the pack's own stays
  window_->Model().UndoStack().undo();
  EXPECT_EQ(Titles()[1], QStringLiteral("2. Второй"));
  EXPECT_TRUE(sideName->text().isEmpty());
}

TEST_F(EnglishSideFile, FollowsTheLevelsAndIsSavedWithThePackOnlyWhenChanged) {
  // A save that changes no side text leaves the side file as it is.
  PackLevel first = window_->Model().Level(0);
  first.hint = "Копай глубже.";
  window_->Model().EditLevel(0, first, QStringLiteral("hint"));
  ASSERT_TRUE(window_->SaveTo(pack_));
  EXPECT_EQ(ReadBytes(side_), kSide);

  window_->SelectLevel(0);
  QPushButton* down = nullptr;
  for (QPushButton* b : window_->findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("Down")) down = b;
  ASSERT_NE(down, nullptr);
  down->click();  // the first level becomes the second
  EXPECT_EQ(Titles(), (QStringList{"1. Второй", "2. First", "3. Third"}));
  window_->SelectLevel(2);
  auto* sideHint = window_->findChild<QLineEdit*>("sideHint");
  QTest::keyClicks(sideHint, QStringLiteral("Go round."));
  ASSERT_TRUE(window_->SaveTo(pack_));
  EXPECT_EQ(ReadBytes(side_), "# English names.\n\n[2]\nname=First\nhint=Dig.\n\n[3]\nname=Third\nhint=Go round.\n");
  EXPECT_EQ(ReadLevelTexts(side_).at(2).name, "First");

  // Undone, the move and the hint go from the side file at the next save.
  window_->Model().UndoStack().undo();
  window_->Model().UndoStack().undo();
  EXPECT_EQ(Titles(), (QStringList{"1. First", "2. Второй", "3. Third"}));
  ASSERT_TRUE(window_->SaveTo(pack_));
  EXPECT_EQ(ReadBytes(side_), kSide);
}

// Another program's change on disk: the pack read again brings its side
// file's texts with it in one step; the side file changed alone is read
// again at once, asked first when its texts have unsaved edits.
TEST_F(EnglishSideFile, TheSideFileChangedOnDiskIsReadAgain) {
  const QStringList before = Titles();
  const auto writeSide = [&](const char* content) {
    std::ofstream(side_.string() + ".new", std::ios::binary) << content;
    std::filesystem::rename(side_.string() + ".new", side_);
  };

  // Both files written at once; the pack read again.
  std::string pack = ReadBytes(pack_);
  pack.replace(pack.find("Третий"), std::string("Третий").size(), "Третий!");
  std::ofstream(pack_, std::ios::binary) << pack;
  writeSide("[1]\nname=Uno\n\n[3]\nname=Tres\n");
  const auto readPack = testing::AnswerWhenAsked(QMessageBox::Yes);
  ASSERT_TRUE(testing::WaitFor([&] { return Titles()[2] == QStringLiteral("3. Tres"); }))
      << Titles().join(", ").toStdString();
  EXPECT_EQ(Titles(), (QStringList{"1. Uno", "2. Второй", "3. Tres"}));
  ASSERT_TRUE(readPack->has_value());
  EXPECT_TRUE(window_->Model().UndoStack().isClean());
  window_->Model().UndoStack().undo();  // the pack and its side texts go back together
  EXPECT_EQ(Titles(), before);
  EXPECT_EQ(window_->Model().Level(2).comment, "name=Третий");
  window_->Model().UndoStack().redo();

  // The side file alone, with no unsaved edits: read again unasked.
  writeSide("[2]\nname=Dos\n");
  ASSERT_TRUE(testing::WaitFor([&] { return Titles()[1] == QStringLiteral("2. Dos"); }))
      << Titles().join(", ").toStdString();
  EXPECT_EQ(Titles(), (QStringList{"1. Первый", "2. Dos", "3. Третий!"}));
  EXPECT_TRUE(window_->Model().UndoStack().isClean());

  // With an unsaved side text, asked first; the edit stays in the history.
  window_->SelectLevel(0);
  QTest::keyClicks(window_->findChild<QLineEdit*>("sideName"), QStringLiteral("One"));
  const auto asked = testing::AnswerWhenAsked(QMessageBox::Yes);
  writeSide("[2]\nname=Two\n");
  ASSERT_TRUE(testing::WaitFor([&] { return Titles()[1] == QStringLiteral("2. Two"); }))
      << Titles().join(", ").toStdString();
  ASSERT_TRUE(asked->has_value());
  EXPECT_TRUE(asked->value().contains(QStringLiteral("p.quarzel.en"))) << asked->value().toStdString();
  EXPECT_EQ(Titles()[0], QStringLiteral("1. Первый"));
  window_->Model().UndoStack().undo();
  EXPECT_EQ(Titles(), (QStringList{"1. One", "2. Dos", "3. Третий!"}));
}

// The game window of a test play names the level as the editor does: from
// the side file in English, the pack's own name where it has none.
TEST_F(EnglishSideFile, ATestPlayNamesTheLevelInTheEditorsLanguage) {
  for (const auto& [level, caption] : {std::pair{0, "Quarzel - First"}, std::pair{1, "Quarzel - Второй"}}) {
    window_->SelectLevel(level);
    QString shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (desktop::GameWindow* game = desktop::ShownGameWindow()) {
        shown = game->windowTitle();
        game->close();
      }
    });
    poll.start(20);
    window_->PlayCurrentLevel();
    EXPECT_EQ(shown.toStdString(), caption);
  }
}

// The replay window of a solution found speaks the editor's language, in
// its caption's state as in the level's name.
TEST_F(EnglishSideFile, TheReplayOfASolutionSpeaksTheEditorsLanguage) {
  window_->SelectLevel(0);
  window_->FindSolution(10);
  ASSERT_TRUE(testing::WaitFor([&] { return !window_->IsSearching(); }));
  ASSERT_TRUE(window_->HasSolution(0));
  for (const bool english : {true, false}) {
    ASSERT_TRUE(desktop::UseLanguage(english ? desktop::kEnglish : "", TestAssetsFolder()));
    QString caption;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (desktop::GameWindow* game = desktop::ShownGameWindow()) {
        caption = game->windowTitle();
        game->close();
      }
    });
    poll.start(20);
    EXPECT_TRUE(window_->WatchSolution(0));
    EXPECT_TRUE(caption.startsWith(english ? QStringLiteral("Quarzel - First — replay ")
                                           : QStringLiteral("Quarzel - Первый — повтор ")))
        << caption.toStdString();
  }
}

TEST(SideTextsFile, KeepsItsHeadingAndLineEndsAndIsWrittenOnlyWhenChanged) {
  const ScratchFolder scratch = testing::MakeScratchFolder();
  const std::filesystem::path pack = scratch.Path() / "p.quarzel";
  const std::filesystem::path file = scratch.Path() / "p.quarzel.en";
  const std::string original = "\r\n# Names.\r\n#\r\n\r\n\r\n[2]\r\nname=Two\r\n";
  std::ofstream(file, std::ios::binary) << original;
  QUndoStack undo;
  SideTexts side(undo, desktop::kEnglish);
  side.Load(pack);
  EXPECT_EQ(side.Entry(1).name, "Two");
  ASSERT_TRUE(side.Save(pack));
  EXPECT_EQ(ReadBytes(file), original);

  side.Edit(0, {"One", std::nullopt}, QStringLiteral("name"), 0);
  ASSERT_TRUE(side.Save(pack));
  EXPECT_EQ(ReadBytes(file), "\r\n# Names.\r\n#\r\n\r\n[1]\r\nname=One\r\n\r\n[2]\r\nname=Two\r\n");
  side.Erase(0);
  EXPECT_EQ(side.Entry(0).name, "Two");
  undo.undo();
  EXPECT_EQ(side.Entry(0).name, "One");
  EXPECT_EQ(side.Entry(1).name, "Two");
  // Saved under another name, the texts go beside the new pack.
  ASSERT_TRUE(side.Save(scratch.Path() / "q.quarzel"));
  EXPECT_EQ(ReadLevelTexts(scratch.Path() / "q.quarzel.en").size(), 2u);
}

}  // namespace
}  // namespace quarzel::editor
