#pragma once

#include <filesystem>
#include <string>

#include "desktop/desktop_options.h"

namespace quarzel {
struct GameFolders;
}

namespace quarzel::desktop {

// The game's data: beside the executable, or share/quarzel of an installed
// game, found relative to the executable so the install can be moved.
std::filesystem::path DataFolder();

// Shows the texts in the language of --language, else of the player's
// preferences; --language is kept there as the player's choice.
void ChooseLanguage(const DesktopOptions& options, const std::filesystem::path& dataFolder);

// Starts a game on `packArgument` (as the command line gives it) in a game
// window of its own and runs its loop until that window closes. The window
// takes the zoom and full screen mode of the options, else of the player's
// preferences.
void PlayInGameWindow(const GameFolders& folders, const std::string& packArgument, const DesktopOptions& options = {});

// Runs the desktop game: start-up, the window and the main loop until the
// window closes. Returns the process's exit status.
int RunDesktopGame(int argc, char** argv);

}  // namespace quarzel::desktop
