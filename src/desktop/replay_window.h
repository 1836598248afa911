#pragma once

#include <cstdint>

#include "app/game.h"
#include "desktop/game_window.h"
#include "tape/tape_reader.h"

namespace quarzel::desktop {

// Plays a tape in a window of its own, shown in `view`, in real time with
// its sounds: F3 pauses and resumes, + and - change the speed (1x, 2x, 4x,
// 8x), Escape, closing the window or a close signal ends it; a close signal
// cancels its dialogs too. The first `silentSteps` steps are played at once,
// without sound or dialog. Its texts are in the player's language, the
// levels' names and hints from the pack's side file. A modal replay keeps
// every other window of the game from input until it closes. Nothing is
// written while a tape plays.
void PlayTapeInWindow(const tape::Tape& tape, const GameFolders& folders, SoundDevice& sound, WindowView view,
                      std::uint64_t silentSteps, bool modal);

}  // namespace quarzel::desktop
