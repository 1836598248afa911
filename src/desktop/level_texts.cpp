#include "desktop/level_texts.h"

#include "desktop/language.h"

namespace quarzel::desktop {

LevelTexts LocalLevelTexts(const std::filesystem::path& pack) {
  const QString language = CurrentLanguage();
  if (language.isEmpty()) return {};
  return ReadLevelTexts(SideFile(pack, language.toStdString()));
}

}  // namespace quarzel::desktop
