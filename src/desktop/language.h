#pragma once

#include <QString>
#include <filesystem>

namespace quarzel::desktop {

// The languages the game's texts can be read in besides Russian, their source.
inline constexpr char kEnglish[] = "en";

// True for "" (Russian) and every language the game ships a translation for.
bool IsKnownLanguage(const QString& code);

// Shows the texts in `code` from now on, from translations/quarzel_CODE.qm of
// the data folder; "" keeps Russian. False when the translation is missing.
bool UseLanguage(const QString& code, const std::filesystem::path& dataFolder);

// The language chosen by UseLanguage, "" for Russian.
QString CurrentLanguage();

}  // namespace quarzel::desktop
