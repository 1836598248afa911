#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "editor/pack_document.h"
#include "editor/side_texts.h"
#include "world/result.h"

namespace quarzel::editor {

// Writes level `levelIndex` of `pack` alone, as it stands, to a pack in
// `folder`, for the game, the runner or the solver to read, with the level's
// texts of `side`, when given, in the pack's side file, so that a game
// window shows them in their language; gives the pack's file.
PackResult<std::filesystem::path> WriteLevelAlone(const PackDocument& pack, int levelIndex,
                                                  const std::filesystem::path& folder, const SideTexts* side = nullptr);

// Plays one level as it stands, unsaved, in a game window of its own, and
// returns when that window closes. The level is written to a pack in a
// temporary folder, so nothing of the author's pack, settings or hiscores
// is touched. While one test play runs, another does not start.
// Returns the key script of an attempt that completed the level, taken from
// the game's tapes, when there was one and it completes the level in the
// headless runner too.
std::optional<std::string> TestPlay(const PackDocument& pack, const SideTexts& side, int levelIndex,
                                    const std::filesystem::path& dataFolder);

// Shows a key script played on one level as it stands, in the replay window,
// and returns when that window closes; false (with a message) when no tape of
// it can be made.
bool WatchSolution(const PackDocument& pack, const SideTexts& side, int levelIndex, const std::string& script,
                   const std::filesystem::path& dataFolder);

// The key script of the first tape in `tapes` with an attempt that completes
// level 1 of `pack`, proven headlessly, as quarzel-sim --replay --solution 1
// writes it.
std::optional<std::string> SolutionFromTapes(const std::filesystem::path& tapes, const std::filesystem::path& pack);

// Where the solution of level `levelIndex` of `pack` is kept: beside the pack,
// in a folder of its name, as the shipped packs' solutions are.
std::filesystem::path SolutionFile(const std::filesystem::path& pack, int levelIndex);

}  // namespace quarzel::editor
