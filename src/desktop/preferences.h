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

// The stored preferences; the defaults for whatever is missing or out of range.
Preferences LoadPreferences(const QString& file);

// Writes all preferences; false when the file could not be written.
bool SavePreferences(const QString& file, const Preferences& preferences);

}  // namespace quarzel::desktop
