#pragma once

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <filesystem>
#include <string>

#include "desktop/dialogs/dialog_art.h"

namespace quarzel::desktop {

// The built assets the tests draw with: QUARZEL_ASSETS, set by the test
// runner, or the current folder.
inline std::filesystem::path TestAssetsFolder() {
  return qEnvironmentVariable("QUARZEL_ASSETS", ".").toStdString();
}

// The dialog pictures, loaded once for all tests of a run.
inline const DialogArt& TestDialogArt() {
  static const DialogArt art(TestAssetsFolder());
  return art;
}

inline bool HasCyrillic(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x04FF; });
}
inline bool HasCyrillic(const std::string& text) {
  return HasCyrillic(QString::fromStdString(text));
}

}  // namespace quarzel::desktop
