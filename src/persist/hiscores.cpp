#include "persist/hiscores.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "core/core_game.h"
#include "persist/atomic_file.h"
#include "persist/locked_file.h"
#include "world/regular_file.h"
#include "world/text_codec.h"
#include "world/world_state.h"

namespace quarzel {
namespace {

// Entry k of the file is a name record followed by a score record.
constexpr std::size_t kRecordSize = 128;
constexpr std::size_t kEntrySize = 2 * kRecordSize;
constexpr std::size_t kFileSize = kEntrySize * kHiscoreEntries;
constexpr std::size_t kLengthSize = 2;
constexpr std::size_t kMaxNameBytes = kRecordSize - kLengthSize;

std::uint32_t ReadLittleEndian(std::string_view bytes, std::size_t offset, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = size; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
  return value;
}

void WriteLittleEndian(std::string& bytes, std::size_t offset, std::size_t size, std::uint32_t value) {
  for (std::size_t i = 0; i < size; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Where the UTF-8 character that begins at `at` ends, and where the one that
// ends at `at` begins.
std::size_t CharacterEnd(std::string_view text, std::size_t at) {
  ++at;
  while (at < text.size() && IsContinuationByte(text[at])) ++at;
  return at;
}

std::size_t CharacterStart(std::string_view text, std::size_t at) {
  --at;
  while (at > 0 && IsContinuationByte(text[at])) --at;
  return at;
}

// The bytes stored for a name (EncodeText), cut to what the record holds at
// whole characters, so that they read back as the start of the name.
std::string StoredName(std::string_view name) {
  // Windows-1251 needs a byte for each character, UTF-8 at least one.
  std::size_t end = 0;
  for (std::size_t characters = 0; end < name.size() && characters < kMaxNameBytes; ++characters) {
    end = CharacterEnd(name, end);
  }
  std::string bytes = EncodeText(name.substr(0, end));
  while (bytes.size() > kMaxNameBytes) {
    end = CharacterStart(name, end);
    bytes = EncodeText(name.substr(0, end));
  }
  return bytes;
}

// Records past the end of the file read as an empty name or a score of 0; a
// length beyond the record (a hand-edited file) is cut to what the record and
// the file hold.
HiscoreTable ParseTable(std::string_view content) {
  std::string bytes(content);
  bytes.resize(kFileSize, '\0');
  HiscoreTable table;
  for (std::size_t k = 0; k < kHiscoreEntries; ++k) {
    const std::size_t nameAt = k * kEntrySize;
    std::size_t length = std::min<std::size_t>(ReadLittleEndian(bytes, nameAt, kLengthSize), kMaxNameBytes);
    const std::size_t textAt = nameAt + kLengthSize;
    length = std::min(length, content.size() > textAt ? content.size() - textAt : 0);
    table.entries[k].name = DecodeText(std::string_view(bytes).substr(textAt, length));
    table.entries[k].score = static_cast<std::int32_t>(ReadLittleEndian(bytes, nameAt + kRecordSize, 4));
  }
  return table;
}

std::string SerializeTable(const HiscoreTable& table) {
  std::string bytes(kFileSize, '\0');
  for (std::size_t k = 0; k < kHiscoreEntries; ++k) {
    const std::size_t nameAt = k * kEntrySize;
    const std::string name = StoredName(table.entries[k].name);
    WriteLittleEndian(bytes, nameAt, kLengthSize, static_cast<std::uint32_t>(name.size()));
    bytes.replace(nameAt + kLengthSize, name.size(), name);
    WriteLittleEndian(bytes, nameAt + kRecordSize, 4, static_cast<std::uint32_t>(table.entries[k].score));
  }
  return bytes;
}

// The table part of an open file; the stream then stands at what follows it.
HiscoreTable ReadTable(RegularFileInput& in) {
  std::string content(kFileSize, '\0');
  in.read(content.data(), static_cast<std::streamsize>(kFileSize));
  content.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return ParseTable(content);
}

// A short stable hash (FNV-1a) that tells apart packs of the same file name.
std::string PathHash(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>((hash >> 32) ^ (hash & 0xFFFFFFFFu)));
  return digits;
}

// Six entries: the five of the file and the candidate. The order of equal
// scores depends on this exact selection sort, exchange with itself included.
void SortEntries(std::array<HiscoreEntry, kHiscoreEntries + 1>& entries) {
  for (std::size_t i = 0; i < kHiscoreEntries; ++i) {
    std::size_t m = i;
    for (std::size_t j = i + 1; j < entries.size(); ++j) {
      if (entries[m].score < entries[j].score) m = j;
    }
    SwapValues(entries[i], entries[m]);
  }
}

bool Qualifies(const HiscoreTable& table, std::int32_t score) {
  return std::any_of(table.entries.begin(), table.entries.end(),
                     [&](const HiscoreEntry& e) { return score > e.score; });
}

// Puts `result` into its place in the table; the last entry drops out.
void PlaceResult(const HiscoreEntry& result, HiscoreTable& table) {
  std::array<HiscoreEntry, kHiscoreEntries + 1> working;
  std::copy(table.entries.begin(), table.entries.end(), working.begin());
  working.back() = result;
  SortEntries(working);
  std::copy(working.begin(), working.begin() + kHiscoreEntries, table.entries.begin());
}

}  // namespace

// Reads the table, first creating an empty file when there is none (never
// through a link). A file that cannot be created or read gives the empty
// table, and so does a pipe or a device, which might block or never end.
HiscoreTable HiscoreFiles::Read(const std::filesystem::path& file) {
  RemoveStaleTemporaries(file);
  CreateFileIfMissing(file);
  RegularFileInput in(file);
  return ReadTable(in);
}

// Keeps whatever the file holds past the table.
bool HiscoreFiles::Enter(const std::filesystem::path& file, const HiscoreEntry& result, HiscoreTable& table) {
  LockedForRewrite locked(file);
  table = ReadTable(locked.Input());
  if (!Qualifies(table, result.score)) return true;
  PlaceResult(result, table);
  return WriteFileAtomically(file, SerializeTable(table), &locked.Input()).ok();
}

std::filesystem::path HiscoreFile(const CoreGame& game) {
  const std::filesystem::path pack = game.PackFile();
  std::filesystem::path beside = pack;
  beside += ".hs";
  if (!game.folders.hiscores.empty()) return game.folders.hiscores / beside.filename();
  if (game.folders.userData.empty() || IsFolderWritable(beside.parent_path())) return beside;
  // A pack in a read-only folder keeps its table in the user's data folder.
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::weakly_canonical(pack, error);
  if (error) absolute = std::filesystem::absolute(pack, error).lexically_normal();
  std::filesystem::path name = pack.filename();
  name += "-" + PathHash(PathToUtf8(absolute)) + ".hs";
  return game.folders.userData / name;
}

void RecordHiscore(CoreGame& game) {
  const std::filesystem::path file = HiscoreFile(game);
  HiscoreTable table = game.ports.hiscores.Read(file);
  if (Qualifies(table, game.world.score)) {
    // What the table shows is what the file holds, a cut name included.
    const HiscoreEntry result{
        DecodeText(StoredName(game.ports.asks.AskText(MessageId::CongratulationTitle, MessageId::HiscoreNamePrompt))),
        game.world.score};
    if (!game.ports.hiscores.Enter(file, result, table)) {
      game.ports.shows.ShowMessage(MessageId::ErrorTitle, {MessageId::HiscoreUnsaved, {PathToUtf8(file)}});
    }
  }
  game.ports.shows.ShowHiscores(table);
}

void ShowHiscoreTable(CoreGame& game) {
  game.ports.shows.ShowHiscores(game.ports.hiscores.Read(HiscoreFile(game)));
}

}  // namespace quarzel
