#pragma once

#include <filesystem>

#include "editor/pack_document.h"

namespace quarzel::editor {

// Plays one level as it stands, unsaved, in a game window of its own, and
// returns when that window closes. The level is written to a pack in a
// temporary folder, so nothing of the author's pack, settings or hiscores
// is touched. While one test play runs, another does not start.
void TestPlay(const PackDocument& pack, int levelIndex, const std::filesystem::path& dataFolder);

}  // namespace quarzel::editor
