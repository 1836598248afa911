#pragma once

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QString>
#include <QWidget>
#include <QtGlobal>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/dialogs/dialog_art.h"
#include "desktop/game_window.h"

namespace quarzel::desktop {

// The built assets the tests draw with: QUARZEL_ASSETS, set by the test
// runner, or the current folder.
inline std::filesystem::path TestAssetsFolder() {
  return qEnvironmentVariable("QUARZEL_ASSETS", ".").toStdString();
}

// The dialog pictures, loaded once for all tests of a run.
inline const DialogArt& TestDialogArt() {
  static const DialogArt art(TestAssetsFolder());
  return art;
}

// The game window on the screen now (a test play's, a replay's), or none:
// tests that open one from a loop of its own look for it from a timer.
inline GameWindow* ShownGameWindow() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* game = qobject_cast<GameWindow*>(top);
    if (game != nullptr && game->isVisible()) return game;
  }
  return nullptr;
}

inline bool HasCyrillic(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x04FF; });
}
inline bool HasCyrillic(const std::string& text) {
  return HasCyrillic(QString::fromStdString(text));
}

// The texts the widget shows through the Qt widgets the game and the editor
// both use: its title, labels, menus, actions and list items.
inline std::vector<QString> QtWidgetTexts(QWidget& widget) {
  std::vector<QString> texts{widget.windowTitle()};
  for (const QLabel* label : widget.findChildren<QLabel*>()) texts.push_back(label->text());
  for (const QMenu* menu : widget.findChildren<QMenu*>()) texts.push_back(menu->title());
  for (const QAction* action : widget.findChildren<QAction*>()) texts.push_back(action->text());
  for (const QListWidget* list : widget.findChildren<QListWidget*>()) {
    for (int i = 0; i < list->count(); ++i) texts.push_back(list->item(i)->text());
  }
  return texts;
}

}  // namespace quarzel::desktop
