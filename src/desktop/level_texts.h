#pragma once

#include <filesystem>

#include "world/level_texts.h"

namespace quarzel::desktop {

// The side file of the pack in the language the player chose; empty for
// Russian, the packs' own language, and when the pack has no side file.
LevelTexts LocalLevelTexts(const std::filesystem::path& pack);

}  // namespace quarzel::desktop
