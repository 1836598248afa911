#pragma once

namespace quarzel::desktop {

// Keeps Qt's notice that XDG_RUNTIME_DIR is unset off the console: Qt falls
// back to a folder of its own, and the game never uses that folder. Every
// other message goes on as before. Call before the application object.
void HideRuntimeFolderNotice();

// Keeps the sound library's own error lines (ALSA prints one for every
// device it fails to open) off the console; the game says in one line when
// it has no sound. Call before the audio device is opened.
void SilenceSoundLibraryErrors();

}  // namespace quarzel::desktop
