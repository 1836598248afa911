#include "persist/progress.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

#include "persist/atomic_file.h"
#include "persist/locked_file.h"
#include "world/regular_file.h"
#include "world/text_codec.h"

namespace quarzel {
namespace {

constexpr char kFormatLine[] = "quarzel progress 1";
// Far beyond the records of every level there is; a larger file is damaged.
constexpr std::size_t kMaxFileBytes = 16u << 20;

template <typename T>
bool ReadNumber(std::string_view field, T& value, int base = 10) {
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value, base);
  return error == std::errc() && end == field.data() + field.size() && !field.empty();
}

// A pack's name keeps its tabs, line ends and percent signs as %XX.
std::string EscapedName(std::string_view name) {
  std::string out;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || c == '%') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> UnescapedName(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '%') {
      out += field[i];
      continue;
    }
    unsigned value = 0;
    if (i + 2 >= field.size() || !ReadNumber(field.substr(i + 1, 2), value, 16)) {
      return std::nullopt;
    }
    out += static_cast<char>(value);
    i += 2;
  }
  if (out.empty() || !IsValidUtf8(out)) return std::nullopt;
  return out;
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

std::optional<std::pair<LevelKey, LevelProgress>> ParseRecord(std::string_view line) {
  const std::vector<std::string_view> f = Fields(line);
  if (f.size() != 7) return std::nullopt;
  std::pair<LevelKey, LevelProgress> record;
  auto& [key, progress] = record;
  const std::optional<std::string> pack = UnescapedName(f[0]);
  int completed = 0;
  if (!pack || f[1].size() != 16 || !ReadNumber(f[1], key.linesHash, 16) || !ReadNumber(f[2], completed) ||
      completed < 0 || completed > 1 || !ReadNumber(f[3], progress.bestMs) || progress.bestMs < 0 ||
      !ReadNumber(f[4], progress.bestScore) || !ReadNumber(f[5], progress.attempts) ||
      !ReadNumber(f[6], progress.deaths)) {
    return std::nullopt;
  }
  key.pack = *pack;
  progress.completed = completed == 1;
  return record;
}

ProgressTable ReadTable(RegularFileInput& in) {
  std::string text(kMaxFileBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  if (text.size() > kMaxFileBytes) return {};
  return ParseProgress(text);
}

std::uint32_t OneMore(std::uint32_t count) {
  return count == std::numeric_limits<std::uint32_t>::max() ? count : count + 1;
}

}  // namespace

std::string SerializeProgress(const ProgressTable& table) {
  std::ostringstream out;
  out << kFormatLine << '\n';
  for (const auto& [key, p] : table) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(key.linesHash));
    out << EscapedName(key.pack) << '\t' << hash << '\t' << (p.completed ? 1 : 0) << '\t' << p.bestMs << '\t'
        << p.bestScore << '\t' << p.attempts << '\t' << p.deaths << '\n';
  }
  return out.str();
}

ProgressTable ParseProgress(std::string_view text) {
  ProgressTable table;
  std::size_t start = 0;
  const std::size_t first = text.find('\n');
  if (text.substr(0, first) != kFormatLine) return table;
  for (start = first + 1; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (auto record = ParseRecord(text.substr(start, end - start)))
      table.insert_or_assign(record->first, record->second);
    start = end + 1;
  }
  return table;
}

ProgressTable ReadProgress(const std::filesystem::path& file) {
  RegularFileInput in(file);
  if (!in.IsOpen()) return {};
  return ReadTable(in);
}

LevelProgress WithAttempt(LevelProgress record, const AttemptEnd& end) {
  record.attempts = OneMore(record.attempts);
  if (!end.completed) {
    record.deaths = OneMore(record.deaths);
    return record;
  }
  record.bestMs = record.completed ? std::min(record.bestMs, end.ms) : end.ms;
  record.bestScore = record.completed ? std::max(record.bestScore, end.scoreGained) : end.scoreGained;
  record.completed = true;
  return record;
}

Result<std::pair<LevelProgress, LevelProgress>> RecordAttempt(const std::filesystem::path& file, const LevelKey& level,
                                                              const AttemptEnd& end) {
  LockedForRewrite locked(file);
  if (!locked.Input().IsOpen()) return Failure{PathToUtf8(file) + ": " + locked.Input().Reason()};
  ProgressTable table = ReadTable(locked.Input());
  LevelProgress& record = table[level];
  const LevelProgress before = record;
  record = WithAttempt(record, end);
  const LevelProgress after = record;
  // What the file held past what was read is left out: it is rewritten whole.
  if (const auto written = WriteFileAtomically(file, SerializeProgress(table)); !written)
    return Failure{written.error()};
  return std::pair{before, after};
}

}  // namespace quarzel
