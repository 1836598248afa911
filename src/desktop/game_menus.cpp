#include "desktop/game_menus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <initializer_list>

namespace quarzel::desktop {
namespace {

struct MenuItem {
  const char* name = nullptr;  // none: a separator line
  const char* caption = nullptr;
  QKeySequence shortcut;
  MenuCommand command = MenuCommand::NewGame;
};

MenuItem Separator() {
  return {};
}

void AddMenu(QMenuBar* bar, const char* name, const char* caption, std::initializer_list<MenuItem> items,
             const std::function<void(MenuCommand)>& run) {
  QMenu* menu = bar->addMenu(QString::fromUtf8(caption));
  menu->setObjectName(name);
  for (const MenuItem& item : items) {
    if (item.name == nullptr) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromUtf8(item.caption));
    action->setObjectName(item.name);
    action->setShortcut(item.shortcut);
    // The shortcuts work wherever the focus is in the game window.
    action->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(action, &QAction::triggered, bar, [run, command = item.command] { run(command); });
  }
}

}  // namespace

void BuildGameMenus(QMenuBar* bar, std::function<void(MenuCommand)> run) {
  AddMenu(bar, "mnuGame", "Игра",
          {
              {"mnuGameNew", "Новая", Qt::Key_F2, MenuCommand::NewGame},
              {"mnuGamePause", "Пауза", Qt::Key_F3, MenuCommand::Pause},
              Separator(),
              {"mnuGameSound", "Отключить/включить звук", Qt::CTRL | Qt::Key_S, MenuCommand::SoundOnOff},
              {"mnuGameHiscores", "Рекорды", Qt::CTRL | Qt::Key_H, MenuCommand::Hiscores},
              Separator(),
              {"mnuGameExit", "Выход", {}, MenuCommand::Exit},
          },
          run);
  AddMenu(bar, "mnuLevel", "Уровень",
          {
              {"mnuLevelNext", "Следующий", Qt::Key_F5, MenuCommand::NextLevel},
              {"mnuLevelPrev", "Предыдущий", Qt::Key_F6, MenuCommand::PreviousLevel},
              {"mnuLevelRestart", "Рестарт", Qt::Key_F8, MenuCommand::Restart},
              {"mnuLevelChoose", "Выбрать...", Qt::Key_F9, MenuCommand::ChooseLevel},
              Separator(),
              {"mnuLevelEditPack", "Редактировать набор", {}, MenuCommand::EditPack},
              {"mnuLevelPack", "Набор уровней...", Qt::CTRL | Qt::Key_L, MenuCommand::ChoosePack},
          },
          run);
  AddMenu(bar, "mnuHelp", "?",
          {
              {"mnuHelpSolution", "Решение", Qt::Key_F1, MenuCommand::Solution},
              Separator(),
              {"mnuHelpAbout", "О программе...", {}, MenuCommand::About},
          },
          run);
}

void ColourMenuBar(QMenuBar* bar) {
  // A style sheet on the bar reaches its drop-down menus too, which are its children.
  bar->setStyleSheet(
      "QMenuBar, QMenu { background-color: rgb(0, 0, 150); color: white; }"
      "QMenuBar::item { background: transparent; padding: 2px 8px; }"
      "QMenuBar::item:selected, QMenuBar::item:pressed, QMenu::item:selected { background-color: rgb(60, 60, 220); }"
      "QMenu::item { padding: 3px 24px 3px 20px; }"
      "QMenu::separator { height: 1px; background: rgb(120, 120, 200); margin: 3px 6px; }");
}

}  // namespace quarzel::desktop
