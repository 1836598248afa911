#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/result.h"

namespace quarzel {

class CoreGame;

inline constexpr char kDefaultPack[] = "Quarzel.quarzel";
inline constexpr char kSettingsFileName[] = "quarzel.ini";

// The game's data folder for an executable in `programFolder`: that folder
// when the data lie beside it, else share/quarzel of an installed game, found
// relative to the executable so that the install can be moved.
std::filesystem::path DataFolderBeside(const std::filesystem::path& programFolder);

// The first field of the settings file: leading blanks skipped; a value in
// double quotes runs to the next quote, otherwise to the first comma or the
// end of the line.
std::string ReadSettingsValue(std::string_view content);

// The line stored for a pack path, CR LF included. A path the reader would
// not read back as written (a comma, a leading blank) is quoted; a relative
// one that begins with a quote or a byte-order mark is written from "./". A
// path that holds both a quote and a comma cannot be stored whole, and is
// not stored (IsStorablePackPath).
std::string SettingsLine(std::string_view packPath);

// True when the settings file can hold the pack path: it reads back as the
// same file. A line break, a NUL or a quote with a comma cannot be held.
bool IsStorablePackPath(std::string_view packPath);

// The command line's text: all arguments joined by single blanks, with every
// double quote removed.
std::string PackPathFromArguments(const std::vector<std::string>& arguments);

// A relative pack path given on the command line names the file it names
// from `currentFolder` when there is one there; otherwise it stays as given,
// to be found in the program folder (so a bare name finds a shipped pack).
std::string PackPathFromCurrentFolder(const std::string& path, const std::filesystem::path& currentFolder);

// Chooses the pack: the argument text, else the settings file, else the
// default pack.
void ChooseStartingPack(CoreGame& game, const std::string& argumentText);

// Stores the pack path in the settings file. When it cannot be written or
// cannot be held (IsStorablePackPath), gives the reason; the old file then
// stays whole.
Result<> ShutDown(CoreGame& game);

// Ends the session with ShutDown. When the write fails the player is told in
// a message box, unless `quietly` (a close by signal waits for nobody) or the
// path is one the file cannot hold. The reason of a failure is for standard
// error.
Result<> CloseSession(CoreGame& game, bool quietly);

}  // namespace quarzel
