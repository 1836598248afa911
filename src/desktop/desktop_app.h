#pragma once

namespace quarzel::desktop {

// Runs the desktop game: start-up, the window and the main loop until the
// window closes. Returns the process's exit status.
int RunDesktopGame(int argc, char** argv);

}  // namespace quarzel::desktop
