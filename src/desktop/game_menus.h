#pragma once

#include <functional>

#include "app/menu_commands.h"

class QMenuBar;

namespace quarzel::desktop {

// The game window's three menus, "Игра", "Уровень" and "?", with their
// shortcuts; choosing an item or pressing its shortcut runs its command.
// F10 opens the menus from the keyboard.
void BuildGameMenus(QMenuBar* bar, std::function<void(MenuCommand)> run);

// Gives the menu bar and every drop-down menu of it a dark blue background;
// the spacing of the items grows with the window's zoom.
void ColourMenuBar(QMenuBar* bar, int zoom = 1);

}  // namespace quarzel::desktop
