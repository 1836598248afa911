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
};

// Runs a menu command. Exit is left to the window, which closes and shuts
// the game down.
void RunMenuCommand(Game& game, MenuCommand command);

// The headless runner's names: new, pause, sound, next, prev, restart,
// solution, hiscores.
std::optional<MenuCommand> MenuCommandNamed(std::string_view name);

}  // namespace quarzel
