// Any bytes as a pack opened in the editor: it is refused with a reason, or
// it saves back with every line as it was (only a last level without a blank
// line after it gets one), and what was saved opens as the same pack and
// saves as the same bytes. An edit of a cell and of the name saves, when the
// editor does not refuse it, as a pack whose levels open as edited (a text
// without a Windows-1251 form may make it read as UTF-8).

#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/pack_file.h"
#include "fuzz_support.h"

using namespace quarzel;
using namespace quarzel::editor;

namespace {

std::string LineEndOf(const PackDocument& pack) {
  switch (pack.lineEnd) {
    case LineEnd::Lf: return "\n";
    case LineEnd::Cr: return "\r";
    case LineEnd::CrLf: break;
  }
  return "\r\n";
}

// What saving may add after the file's own bytes: the end of a last line
// that had none and a blank line, or the blank line alone.
bool IsAddedEnding(std::string_view added, const std::string& end) {
  return added.empty() || added == end || added == end + end || added == "\r";
}

// Saves and opens again; the document read back, or nothing when the save
// was refused with a reason.
std::optional<PackDocument> SavedAndOpened(const PackDocument& pack, const std::filesystem::path& file,
                                           std::string& bytes) {
  const PackResult<> saved = SavePack(pack, file);
  if (!saved) {
    fuzz::Check(!InRussian(saved.error()).empty(), "a refused save says why");
    return std::nullopt;
  }
  bytes = fuzz::ReadBytes(file).value_or("");
  PackResult<PackDocument> again = OpenPack(file);
  fuzz::Check(again.ok(), "a saved pack opens");
  return std::move(*again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path in = fuzz::ScratchPath() / "edited.quarzel";
  const std::filesystem::path out = fuzz::ScratchPath() / "saved.quarzel";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  fuzz::WriteBytes(in, bytes);
  const PackResult<PackDocument> opened = OpenPack(in);
  if (!opened) {
    fuzz::Check(!InRussian(opened.error()).empty(), "a pack the editor does not open is refused with a reason");
    return 0;
  }

  std::string saved;
  const std::optional<PackDocument> again = SavedAndOpened(*opened, out, saved);
  fuzz::Check(again.has_value(), "a pack opened and not edited saves");
  fuzz::Check(
      saved.starts_with(bytes) && IsAddedEnding(std::string_view(saved).substr(bytes.size()), LineEndOf(*opened)),
      "every line comes back byte for byte");
  fuzz::Check(*again == *opened, "what was saved opens as the same pack");
  std::string savedAgain;
  fuzz::Check(SavedAndOpened(*again, out, savedAgain).has_value() && savedAgain == saved,
              "what was saved saves as the same bytes");

  if (opened->levels.empty()) return 0;
  PackDocument edited = *opened;
  PackLevel& level = edited.levels[size % edited.levels.size()];
  if (!level.rows.empty()) {
    std::string& row = level.rows[size % level.rows.size()];
    if (!row.empty()) row[size % row.size()] = "#.*o"[size % 4];
  }
  SetLevelName(level, "Пещера 中");
  std::string editedBytes;
  if (const std::optional<PackDocument> read = SavedAndOpened(edited, out, editedBytes))
    fuzz::Check(read->levels == edited.levels, "an edited pack opens as edited");
  return 0;
}
