#pragma once

// The levels' names and hints in another language, from a side file beside
// the pack; the front ends choose the language.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quarzel {

// A level's name and hint in another language than the pack's own.
struct LevelText {
  std::optional<std::string> name;
  std::optional<std::string> hint;
  bool operator==(const LevelText&) const = default;
};
using LevelTexts = std::map<int, LevelText>;  // by level number, from 1

// The side file beside a pack that holds its levels' texts in `language`:
// the pack's path with "." and the language appended (Quarzel.quarzel.en).
// The pack itself stays as it is.
std::filesystem::path SideFile(const std::filesystem::path& pack, std::string_view language);

// A side file's content, UTF-8: "[N]" begins the entry of level N, then
// "name=..." and "hint=..." lines; blank lines and lines beginning with "#"
// are comments. Other lines are ignored.
LevelTexts ParseLevelTexts(std::string_view content);
// Empty when the file cannot be read or is no ordinary file.
LevelTexts ReadLevelTexts(const std::filesystem::path& file);

// The level's name or hint from `texts` when they have it, else `packText`.
std::string NameOr(const LevelTexts& texts, int level, const std::string& packText);
std::string HintOr(const LevelTexts& texts, int level, const std::string& packText);

// The window's caption "Quarzel - NAME" with the level's name from `texts`
// when they have it; any other caption as it is.
std::string CaptionWithLevelName(const std::string& caption, const LevelTexts& texts, int level);

}  // namespace quarzel
