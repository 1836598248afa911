#include "world/level_texts.h"

#include <charconv>
#include <iterator>

#include "world/regular_file.h"

namespace quarzel {
namespace {

std::optional<int> EntryNumber(std::string_view line) {
  if (line.size() < 3 || line.front() != '[' || line.back() != ']') return std::nullopt;
  const std::string_view digits = line.substr(1, line.size() - 2);
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size() || number < 1) return std::nullopt;
  return number;
}

std::optional<std::string> Value(std::string_view line, std::string_view key) {
  if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != '=') return std::nullopt;
  return std::string(line.substr(key.size() + 1));
}

const LevelText* Entry(const LevelTexts& texts, int level) {
  const auto found = texts.find(level);
  return found == texts.end() ? nullptr : &found->second;
}

}  // namespace

std::filesystem::path SideFile(const std::filesystem::path& pack, std::string_view language) {
  std::filesystem::path file = pack;
  file += ".";
  file += std::string(language);
  return file;
}

LevelTexts ParseLevelTexts(std::string_view content) {
  LevelTexts texts;
  LevelText* current = nullptr;
  while (!content.empty()) {
    const std::size_t end = content.find('\n');
    std::string_view line = content.substr(0, end);
    content = end == std::string_view::npos ? std::string_view() : content.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (const std::optional<int> number = EntryNumber(line)) {
      current = &texts[*number];
    } else if (current != nullptr) {
      if (std::optional<std::string> name = Value(line, "name")) current->name = std::move(name);
      if (std::optional<std::string> hint = Value(line, "hint")) current->hint = std::move(hint);
    }
  }
  return texts;
}

LevelTexts ReadLevelTexts(const std::filesystem::path& file) {
  // Only an ordinary file: opening a pipe would wait for a writer.
  RegularFileInput stream(file);
  if (!stream.IsOpen()) return {};
  return ParseLevelTexts(std::string(std::istreambuf_iterator<char>(stream), {}));
}

std::string NameOr(const LevelTexts& texts, int level, const std::string& packText) {
  const LevelText* entry = Entry(texts, level);
  return entry != nullptr && entry->name ? *entry->name : packText;
}

std::string HintOr(const LevelTexts& texts, int level, const std::string& packText) {
  const LevelText* entry = Entry(texts, level);
  return entry != nullptr && entry->hint ? *entry->hint : packText;
}

std::string CaptionWithLevelName(const std::string& caption, const LevelTexts& texts, int level) {
  constexpr std::string_view kBeforeName = "Quarzel - ";
  if (!caption.starts_with(kBeforeName)) return caption;
  return std::string(kBeforeName) + NameOr(texts, level, caption.substr(kBeforeName.size()));
}

}  // namespace quarzel
