#pragma once

#include <optional>
#include <string_view>

namespace quarzel {

class Game;

enum class MenuCommand {
  NewGame,
  Pause,
  SoundOnOff,
  Hiscores,
  Exit,
  NextLevel,
  PreviousLevel,
  Restart,
  ChooseLevel,
  EditPack,
  ChoosePack,
  Solution,
  About,
  // Not in the menus (Ctrl+P): switches practice on for the rest of the game.
  Practice,
};

// Runs a menu command. Exit is left to the window, which closes and shuts
// the game down.
void RunMenuCommand(Game& game, MenuCommand command);

// The headless runner's names: new, pause, sound, next, prev, restart,
// solution, hiscores, practice.
std::optional<MenuCommand> MenuCommandNamed(std::string_view name);

}  // namespace quarzel
