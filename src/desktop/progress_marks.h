#pragma once

// What the choosers show of the player's progress: a mark and the best time
// beside each completed level, and how many of a pack's levels are completed.

#include <QString>
#include <QStringList>
#include <filesystem>

#include "persist/progress.h"

namespace quarzel::desktop {

// For each level of `pack` in turn, its mark ("✓ 1:23,4"), or nothing when
// it has not been completed. Reads no level of a pack none of whose levels
// was ever completed.
QStringList LevelMarks(const std::filesystem::path& pack, const ProgressTable& progress);

// "3 из 9" of a pack with any level completed; nothing otherwise.
QString PackMark(const std::filesystem::path& pack, const ProgressTable& progress);

// A best time as minutes, seconds and tenths: "1:23,4".
QString BestTimeText(std::int64_t ms);

}  // namespace quarzel::desktop
