#pragma once

// The level chooser's own two readers of a pack file: the list of its levels
// and the small map of one level. They read the pack format more loosely than
// the loader and change nothing in the game.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "world/tile_kind.h"

namespace quarzel {

// Level numbers are 16-bit, so no more levels than this can be chosen.
inline constexpr std::size_t kMaxListedLevels = 32767;

// One entry per empty line of the pack, in file order: the text of the last
// ";name=" line before it (UTF-8), else the entry's 1-based position. A level
// that no empty line follows has no entry, nor has any past kMaxListedLevels.
// An unreadable file gives none, and so does a folder, a device, a pipe or
// a text in UTF-16.
std::vector<std::string> LoadLevelList(const std::filesystem::path& file);

// The preview box: 405 x 321 pixels, a cell shrunk to 5 x 5, row r drawn at
// y = 5 r, so 81 columns and 64 rows (the last one only by its top line) show.
inline constexpr int kPreviewCellSize = 5;
inline constexpr int kPreviewWidth = 405;
inline constexpr int kPreviewHeight = 321;
inline constexpr int kPreviewColumns = kPreviewWidth / kPreviewCellSize;
inline constexpr int kPreviewRows = kPreviewHeight / kPreviewCellSize;

struct LevelPreview {
  // Row r (1-based) is lines[r - 1]; cell c of it is drawn at x = 5 (c - 1),
  // y = 5 r. Only what falls inside the box is kept.
  std::vector<std::vector<TileKind>> lines;
  int widest = 0;  // the longest line read, in characters
  int rows = 0;    // lines read as rows, the empty line that ends the level included
};

// What the preview draws for level `levelNo` (1-based): the lines that begin
// with "#", letters matched exactly; the last line of the file is drawn
// whatever it holds. A level number below 1 or past the end draws nothing,
// and so does a file that is a folder, a device, a pipe or UTF-16.
LevelPreview PreviewLevel(int levelNo, const std::filesystem::path& file);

// The caption of a preview: the entry's text, then "( widest , rows )".
std::string PreviewCaption(const std::string& entry, const LevelPreview& preview);

}  // namespace quarzel
