#include "persist/settings.h"

#include <sstream>

#include "core/core_game.h"
#include "persist/atomic_file.h"
#include "persist/hiscores.h"
#include "world/line_reader.h"
#include "world/regular_file.h"
#include "world/text_codec.h"

namespace quarzel {

std::filesystem::path DataFolderBeside(const std::filesystem::path& programFolder) {
  const std::filesystem::path installed = programFolder.parent_path() / "share" / "quarzel";
  std::error_code error;
  const bool besideProgram = std::filesystem::exists(programFolder / kDefaultPack, error) ||
                             std::filesystem::exists(programFolder / "sprites", error);
  if (!besideProgram && std::filesystem::is_directory(installed, error)) return installed;
  return programFolder;
}

std::string ReadSettingsValue(std::string_view content) {
  const std::size_t lineEnd = content.find_first_of("\r\n");
  std::string_view line = content.substr(0, lineEnd);
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  line.remove_prefix(start);
  if (line.front() == '"') {
    line.remove_prefix(1);
    return std::string(line.substr(0, line.find('"')));
  }
  return std::string(line.substr(0, line.find(',')));
}

namespace {

std::string QuotedIfNeeded(std::string_view packPath) {
  const bool needsQuotes = packPath.find(',') != std::string_view::npos ||
                           (!packPath.empty() && (packPath.front() == ' ' || packPath.front() == '"'));
  return needsQuotes ? "\"" + std::string(packPath) + "\"" : std::string(packPath);
}

}  // namespace

std::string SettingsLine(std::string_view packPath) {
  std::string line = QuotedIfNeeded(packPath);
  // A relative path that begins with a quote (or a blank, with a quote
  // inside) is not read back even in quotes, nor one that begins with a
  // byte-order mark; from "./" it names the same file and reads back.
  const bool readsBack = ReadSettingsValue(line) == packPath && !line.starts_with(LineReader::kByteOrderMark);
  if (!readsBack && PathFromUtf8(packPath).is_relative()) {
    line = QuotedIfNeeded("./" + std::string(packPath));
  }
  return line + "\r\n";
}

std::string PackPathFromArguments(const std::vector<std::string>& arguments) {
  std::string text;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) text += ' ';
    text += arguments[i];
  }
  std::erase(text, '"');
  return text;
}

std::string PackPathFromCurrentFolder(const std::string& path, const std::filesystem::path& currentFolder) {
  const std::filesystem::path file = PathFromUtf8(path);
  if (path.empty() || file.is_absolute()) return path;
  const std::filesystem::path here = (currentFolder / file).lexically_normal();
  std::error_code error;
  return std::filesystem::exists(here, error) ? PathToUtf8(here) : path;
}

namespace {

std::string ReadStoredPack(const CoreGame& game) {
  if (game.folders.settings.empty()) return kDefaultPack;
  // A pipe or a device as settings file would hang the start.
  RegularFileInput file(game.folders.settings);
  if (!file.IsOpen()) return kDefaultPack;
  LineReader reader(file);
  std::string line;
  reader.Next(line);
  // An empty or unreadable settings file gives the default pack, and so does
  // one of NUL bytes, as a crash may leave it: no path holds a NUL.
  const std::string value = DecodeText(ReadSettingsValue(line));
  return value.empty() || value.find('\0') != std::string::npos ? kDefaultPack : value;
}

}  // namespace

bool IsStorablePackPath(std::string_view packPath) {
  const std::string stored = DecodeText(ReadSettingsValue(EncodeText(SettingsLine(packPath))));
  return stored == packPath || stored == "./" + std::string(packPath);
}

void ChooseStartingPack(CoreGame& game, const std::string& argumentText) {
  // What a game killed in the middle of a write left behind goes first.
  if (!game.folders.settings.empty()) RemoveStaleTemporaries(game.folders.settings);
  game.world.packPath = argumentText.empty() ? ReadStoredPack(game) : argumentText;
  RemoveStaleTemporaries(HiscoreFile(game));
}

Result<> ShutDown(CoreGame& game) {
  if (game.folders.settings.empty()) return Done();
  // The next start would read another pack; the one stored before stays.
  if (!IsStorablePackPath(game.world.packPath)) {
    return Failure{"the pack path \"" + game.world.packPath + "\" does not fit in one line of the settings file"};
  }
  const auto written = WriteFileAtomically(game.folders.settings, EncodeText(SettingsLine(game.world.packPath)));
  if (!written) return Failure{written.error()};
  return Done();
}

Result<> CloseSession(CoreGame& game, bool quietly) {
  Result<> saved = ShutDown(game);
  if (!saved && !quietly && IsStorablePackPath(game.world.packPath)) {
    game.ports.shows.ShowMessage(MessageId::ErrorTitle,
                                 {MessageId::SettingsUnsaved, {PathToUtf8(game.folders.settings)}});
  }
  return saved;
}

}  // namespace quarzel
