#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "desktop/desktop_app.h"
#include "desktop/language.h"
#include "desktop/preferences.h"
#include "desktop_test_support.h"
#include "editor/editor_window.h"
#include "editor/resize_dialog.h"
#include "scratch_folder.h"

namespace quarzel::editor {
namespace {

using desktop::HasCyrillic;
using desktop::TestAssetsFolder;

// Every text the editor's author reads in the widget (the palette's
// tooltips name each tile in both languages and are left out).
std::vector<QString> ShownTexts(QWidget& widget) {
  std::vector<QString> texts{widget.windowTitle()};
  for (const QLabel* label : widget.findChildren<QLabel*>()) texts.push_back(label->text());
  for (const QAbstractButton* button : widget.findChildren<QAbstractButton*>()) texts.push_back(button->text());
  for (const QMenu* menu : widget.findChildren<QMenu*>()) texts.push_back(menu->title());
  for (const QAction* action : widget.findChildren<QAction*>()) texts.push_back(action->text());
  for (const QDockWidget* dock : widget.findChildren<QDockWidget*>()) texts.push_back(dock->windowTitle());
  for (const QToolBar* bar : widget.findChildren<QToolBar*>()) texts.push_back(bar->windowTitle());
  for (const QListWidget* list : widget.findChildren<QListWidget*>()) {
    for (int i = 0; i < list->count(); ++i) texts.push_back(list->item(i)->text());
  }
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
    EXPECT_EQ(anyRussian, !c.english);
    EXPECT_EQ(window.windowTitle(),
              c.english ? "Quarzel level editor - new pack" : "Редактор уровней Quarzel - новый набор");
    EXPECT_EQ(window.findChild<QAction*>("letter_111")->text(), c.english ? "Boulder" : "Валун");
    // The option is kept as the choice of the next start.
    EXPECT_EQ(desktop::LoadPreferences(desktop::PreferencesFile()).language, c.english ? "en" : "");
  }
}

}  // namespace
}  // namespace quarzel::editor
