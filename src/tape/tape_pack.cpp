#include "tape/tape_pack.h"

#include <algorithm>
#include <optional>

#include "world/regular_file.h"
#include "world/text_codec.h"

namespace quarzel::tape {

std::vector<std::filesystem::path> PackCandidates(const std::string& packPath,
                                                  const std::filesystem::path& currentFolder,
                                                  const std::filesystem::path& dataFolder) {
  const std::filesystem::path recorded = PathFromUtf8(packPath);
  std::vector<std::filesystem::path> candidates;
  const auto add = [&](const std::filesystem::path& file) {
    const std::filesystem::path normal = file.lexically_normal();
    if (std::find(candidates.begin(), candidates.end(), normal) == candidates.end()) candidates.push_back(normal);
  };
  if (recorded.is_absolute()) add(recorded);
  const std::filesystem::path name = recorded.is_absolute() ? recorded.filename() : recorded;
  if (name.empty()) return candidates;
  for (const std::filesystem::path* folder : {&currentFolder, &dataFolder}) {
    if (!folder->empty()) add(*folder / name);
  }
  return candidates;
}

Result<std::filesystem::path> FindTapePack(const Tape& tape, const std::filesystem::path& currentFolder,
                                           const std::filesystem::path& dataFolder) {
  const std::vector<std::filesystem::path> candidates = PackCandidates(tape.packPath, currentFolder, dataFolder);
  if (candidates.empty()) return Failure{"the tape names no pack"};
  std::optional<std::filesystem::path> readable;
  for (const std::filesystem::path& file : candidates) {
    if (!RegularFileInput(file).IsOpen()) continue;
    if (PackHash(file) == tape.packHash) return file;
    if (!readable) readable = file;
  }
  if (readable) return *readable;
  std::string places;
  for (const std::filesystem::path& file : candidates) places += (places.empty() ? "" : ", ") + PathToUtf8(file);
  return Failure{"cannot read the pack " + tape.packPath + " (looked in: " + places + ")"};
}

}  // namespace quarzel::tape
