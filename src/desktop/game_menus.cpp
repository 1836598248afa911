#include "desktop/game_menus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <span>

#include "desktop/texts.h"

namespace quarzel::desktop {
namespace {

constexpr QKeyCombination kNoShortcut = QKeyCombination::fromCombined(0);

// A line of a menu: an item that runs its command, or a separator.
struct MenuItem {
  const char* name = nullptr;  // none: a separator line
  const char* caption = nullptr;
  QKeyCombination shortcut = kNoShortcut;
  // Has no meaning for a separator: AddMenu() moves on before reading it.
  MenuCommand command = MenuCommand::NewGame;
};

constexpr MenuItem kSeparator{};

struct Menu {
  const char* name;
  const char* caption;
  std::span<const MenuItem> items;
};

constexpr MenuItem kGameItems[] = {
    {"mnuGameNew", QT_TRANSLATE_NOOP("Quarzel", "Новая"), Qt::Key_F2, MenuCommand::NewGame},
    {"mnuGamePause", QT_TRANSLATE_NOOP("Quarzel", "Пауза"), Qt::Key_F3, MenuCommand::Pause},
    kSeparator,
    {"mnuGameSound", QT_TRANSLATE_NOOP("Quarzel", "Отключить/включить звук"), Qt::CTRL | Qt::Key_S,
     MenuCommand::SoundOnOff},
    {"mnuGameHiscores", QT_TRANSLATE_NOOP("Quarzel", "Рекорды"), Qt::CTRL | Qt::Key_H, MenuCommand::Hiscores},
    kSeparator,
    {"mnuGameExit", QT_TRANSLATE_NOOP("Quarzel", "Выход"), kNoShortcut, MenuCommand::Exit},
};

constexpr MenuItem kLevelItems[] = {
    {"mnuLevelNext", QT_TRANSLATE_NOOP("Quarzel", "Следующий"), Qt::Key_F5, MenuCommand::NextLevel},
    {"mnuLevelPrev", QT_TRANSLATE_NOOP("Quarzel", "Предыдущий"), Qt::Key_F6, MenuCommand::PreviousLevel},
    {"mnuLevelRestart", QT_TRANSLATE_NOOP("Quarzel", "Рестарт"), Qt::Key_F8, MenuCommand::Restart},
    {"mnuLevelChoose", QT_TRANSLATE_NOOP("Quarzel", "Выбрать..."), Qt::Key_F9, MenuCommand::ChooseLevel},
    kSeparator,
    {"mnuLevelEditPack", QT_TRANSLATE_NOOP("Quarzel", "Редактировать набор"), kNoShortcut, MenuCommand::EditPack},
    {"mnuLevelPack", QT_TRANSLATE_NOOP("Quarzel", "Набор уровней..."), Qt::CTRL | Qt::Key_L, MenuCommand::ChoosePack},
};

constexpr MenuItem kHelpItems[] = {
    {"mnuHelpSolution", QT_TRANSLATE_NOOP("Quarzel", "Решение"), Qt::Key_F1, MenuCommand::Solution},
    kSeparator,
    {"mnuHelpAbout", QT_TRANSLATE_NOOP("Quarzel", "О программе..."), kNoShortcut, MenuCommand::About},
};

constexpr Menu kMenus[] = {
    {"mnuGame", QT_TRANSLATE_NOOP("Quarzel", "Игра"), kGameItems},
    {"mnuLevel", QT_TRANSLATE_NOOP("Quarzel", "Уровень"), kLevelItems},
    {"mnuHelp", QT_TRANSLATE_NOOP("Quarzel", "?"), kHelpItems},
};

// How many items of the menus run `command`.
constexpr int ItemsFor(MenuCommand command) {
  int items = 0;
  for (const Menu& menu : kMenus) {
    for (const MenuItem& item : menu.items) items += item.name != nullptr && item.command == command ? 1 : 0;
  }
  return items;
}

constexpr bool EachCommandOnce() {
  // About is the last command, as the tapes number them too.
  for (int command = 0; command <= static_cast<int>(MenuCommand::About); ++command) {
    if (ItemsFor(static_cast<MenuCommand>(command)) != 1) return false;
  }
  return true;
}
static_assert(EachCommandOnce(), "every menu command has one item in the menus");

constexpr bool ShortcutsDiffer() {
  for (const Menu& a : kMenus) {
    for (const MenuItem& x : a.items) {
      for (const Menu& b : kMenus) {
        for (const MenuItem& y : b.items) {
          if (&x != &y && x.shortcut != kNoShortcut && x.shortcut == y.shortcut) return false;
        }
      }
    }
  }
  return true;
}
static_assert(ShortcutsDiffer(), "no two items share a shortcut");

void AddMenu(QMenuBar* bar, const Menu& shown, const std::function<void(MenuCommand)>& run) {
  QMenu* menu = bar->addMenu(Texts::tr(shown.caption));
  menu->setObjectName(shown.name);
  for (const MenuItem& item : shown.items) {
    if (item.name == nullptr) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(Texts::tr(item.caption));
    action->setObjectName(item.name);
    action->setShortcut(QKeySequence(item.shortcut));
    // The shortcuts work wherever the focus is in the game window.
    action->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(action, &QAction::triggered, bar, [run, command = item.command] { run(command); });
  }
}

}  // namespace

void BuildGameMenus(QMenuBar* bar, std::function<void(MenuCommand)> run) {
  for (const Menu& menu : kMenus) AddMenu(bar, menu, run);
  // F10 opens the first menu; the arrow keys go on from there to the others.
  auto* openMenus = new QShortcut(QKeySequence(Qt::Key_F10), bar);
  QObject::connect(openMenus, &QShortcut::activated, bar, [bar] { bar->setActiveAction(bar->actions().front()); });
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
