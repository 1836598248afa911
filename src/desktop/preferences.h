#pragma once

#include <QString>

namespace quarzel::desktop {

// What the player chose for the look of the desktop game. The defaults are
// the game as designed: a window at its own size, in Russian, showing 22 x 17
// cells also in full screen.
struct Preferences {
  int zoom = 1;
  bool fullScreen = false;
  QString language;       // "" for Russian, the language of every text's source
  bool fillView = false;  // full screen shows as many cells as fit at the zoom

  bool operator==(const Preferences&) const = default;
};

// preferences.ini in the player's configuration folder (~/.config/quarzel).
QString PreferencesFile();

// The stored preferences; the defaults for whatever is missing or is not a
// value the game writes (true or false, a whole zoom in range, fill or fixed,
// a known language). A file that is no ordinary file (a pipe, a device) is not read:
// the defaults, said once.
Preferences LoadPreferences(const QString& file);

// Stores the preferences that differ from what the file says, leaving its
// other lines as they are; false when the file could not be written. A file
// that is no ordinary file is left alone.
bool SavePreferences(const QString& file, const Preferences& preferences);

}  // namespace quarzel::desktop
