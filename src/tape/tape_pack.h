#pragma once

// Where the pack a tape names is found, the same way for watching the tape
// in a window and for checking it in the runner.

#include <filesystem>
#include <string>
#include <vector>

#include "tape/tape_reader.h"
#include "world/result.h"

namespace quarzel::tape {

// The files a tape's pack path may name, in the order they are tried: a
// relative path in the current folder, then in the game's data folder, as
// the game finds a pack given on its command line; an absolute one where it
// lies, then by its file name in those two folders, for a tape recorded on
// another machine. An empty folder is not looked in.
std::vector<std::filesystem::path> PackCandidates(const std::string& packPath,
                                                  const std::filesystem::path& currentFolder,
                                                  const std::filesystem::path& dataFolder);

// The first candidate that holds the tape's pack, else the first one that
// can be read (another pack, for the caller to tell), else a failure that
// says where it looked: "cannot read the pack X (looked in: A, B)".
Result<std::filesystem::path> FindTapePack(const Tape& tape, const std::filesystem::path& currentFolder,
                                           const std::filesystem::path& dataFolder);

}  // namespace quarzel::tape
