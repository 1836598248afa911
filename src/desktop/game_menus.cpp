/*
 * Fills a menu bar from tables of items and colours it. BuildGameMenus() describes each menu as a
 * list, and AddMenu() turns the entries into separators or actions that pass their command to the
 * one shared callback. Object names are set beside the translated captions, so an action can be
 * found whatever the language. ColourMenuBar() is independent of this and can be called again for
 * another zoom.
 */
#include "desktop/game_menus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <initializer_list>

#include "desktop/texts.h"

namespace quarzel::desktop {
namespace {

struct MenuItem {
  const char* name = nullptr;  // none: a separator line
  const char* caption = nullptr;
  QKeySequence shortcut;
  // Has no meaning for a separator: AddMenu() moves on before reading it.
  MenuCommand command = MenuCommand::NewGame;
};

MenuItem Separator() {
  return {};
}

void AddMenu(QMenuBar* bar, const char* name, const char* caption, std::initializer_list<MenuItem> items,
             const std::function<void(MenuCommand)>& run) {
  QMenu* menu = bar->addMenu(Texts::tr(caption));
  menu->setObjectName(name);
  for (const MenuItem& item : items) {
    if (item.name == nullptr) {
      menu->addSeparator();
      continue;
    }
    // QT_TRANSLATE_NOOP in the tables only marks a caption for the translation tools and leaves
    // the literal as it is, so the lookup happens here.
    QAction* action = menu->addAction(Texts::tr(item.caption));
    action->setObjectName(item.name);
    // An empty sequence, as for Exit and About, leaves the action without a shortcut.
    action->setShortcut(item.shortcut);
    // The shortcuts work wherever the focus is in the game window.
    action->setShortcutContext(Qt::ApplicationShortcut);
    // The lambda copies both the callback and the command, because the item list and the caller's
    // function are gone by the time an item is chosen. With the bar as context, the connection
    // ends when the bar is destroyed.
    QObject::connect(action, &QAction::triggered, bar, [run, command = item.command] { run(command); });
  }
}

}  // namespace

void BuildGameMenus(QMenuBar* bar, std::function<void(MenuCommand)> run) {
  AddMenu(bar, "mnuGame", QT_TRANSLATE_NOOP("Quarzel", "Игра"),
          {
              {"mnuGameNew", QT_TRANSLATE_NOOP("Quarzel", "Новая"), Qt::Key_F2, MenuCommand::NewGame},
              {"mnuGamePause", QT_TRANSLATE_NOOP("Quarzel", "Пауза"), Qt::Key_F3, MenuCommand::Pause},
              Separator(),
              {"mnuGameSound", QT_TRANSLATE_NOOP("Quarzel", "Отключить/включить звук"), Qt::CTRL | Qt::Key_S,
               MenuCommand::SoundOnOff},
              {"mnuGameHiscores", QT_TRANSLATE_NOOP("Quarzel", "Рекорды"), Qt::CTRL | Qt::Key_H, MenuCommand::Hiscores},
              Separator(),
              {"mnuGameExit", QT_TRANSLATE_NOOP("Quarzel", "Выход"), {}, MenuCommand::Exit},
          },
          run);
  AddMenu(bar, "mnuLevel", QT_TRANSLATE_NOOP("Quarzel", "Уровень"),
          {
              {"mnuLevelNext", QT_TRANSLATE_NOOP("Quarzel", "Следующий"), Qt::Key_F5, MenuCommand::NextLevel},
              {"mnuLevelPrev", QT_TRANSLATE_NOOP("Quarzel", "Предыдущий"), Qt::Key_F6, MenuCommand::PreviousLevel},
              {"mnuLevelRestart", QT_TRANSLATE_NOOP("Quarzel", "Рестарт"), Qt::Key_F8, MenuCommand::Restart},
              {"mnuLevelChoose", QT_TRANSLATE_NOOP("Quarzel", "Выбрать..."), Qt::Key_F9, MenuCommand::ChooseLevel},
              Separator(),
              {"mnuLevelEditPack", QT_TRANSLATE_NOOP("Quarzel", "Редактировать набор"), {}, MenuCommand::EditPack},
              {"mnuLevelPack", QT_TRANSLATE_NOOP("Quarzel", "Набор уровней..."), Qt::CTRL | Qt::Key_L,
               MenuCommand::ChoosePack},
          },
          run);
  AddMenu(bar, "mnuHelp", QT_TRANSLATE_NOOP("Quarzel", "?"),
          {
              {"mnuHelpSolution", QT_TRANSLATE_NOOP("Quarzel", "Решение"), Qt::Key_F1, MenuCommand::Solution},
              Separator(),
              {"mnuHelpAbout", QT_TRANSLATE_NOOP("Quarzel", "О программе..."), {}, MenuCommand::About},
          },
          run);
}

void ColourMenuBar(QMenuBar* bar, int zoom) {
  // A style sheet on the bar reaches its drop-down menus too, which are its children.
  const QString sheet = QStringLiteral(
      "QMenuBar, QMenu { background-color: rgb(0, 0, 150); color: white; }"
      "QMenuBar::item { background: transparent; padding: %1px %2px; }"
      "QMenuBar::item:selected, QMenuBar::item:pressed, QMenu::item:selected { background-color: rgb(60, 60, 220); }"
      "QMenu::item { padding: %3px %4px %3px %5px; }"
      "QMenu::separator { height: %6px; background: rgb(120, 120, 200); margin: %3px %7px; }");
  // Each arg() call fills the lowest numbered marker left, everywhere it occurs, so the order of
  // the calls must match %1 to %7. At zoom 2 they become 4, 16, 6, 48, 40, 2 and 12 pixels.
  bar->setStyleSheet(
      sheet.arg(2 * zoom).arg(8 * zoom).arg(3 * zoom).arg(24 * zoom).arg(20 * zoom).arg(zoom).arg(6 * zoom));
}

}  // namespace quarzel::desktop
