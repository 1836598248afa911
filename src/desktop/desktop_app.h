#pragma once

#include <filesystem>
#include <string>

namespace quarzel {
struct GameFolders;
}

namespace quarzel::desktop {

// The game's data: beside the executable, or share/quarzel of an installed
// game, found relative to the executable so the install can be moved.
std::filesystem::path DataFolder();

// Starts a game on `packArgument` (as the command line gives it) in a game
// window of its own and runs its loop until that window closes.
void PlayInGameWindow(const GameFolders& folders, const std::string& packArgument);

// Runs the desktop game: start-up, the window and the main loop until the
// window closes. Returns the process's exit status.
int RunDesktopGame(int argc, char** argv);

}  // namespace quarzel::desktop
