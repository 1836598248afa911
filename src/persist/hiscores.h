#pragma once

#include <filesystem>

#include "core/ports.h"
#include "persist/hiscore_table.h"

namespace quarzel {

class CoreGame;

// The pack's hiscore file: the pack path with ".hs" appended; when the pack's
// folder is not writable, a file named after the pack in the user's data
// folder. A game given a hiscore folder keeps every table there, under the
// name it would have beside its pack.
std::filesystem::path HiscoreFile(const CoreGame& game);

// The tables in their files: a missing file is created empty when it is
// read, and a file is locked against other instances of the game for a
// whole read, change and write.
class HiscoreFiles : public HiscoreStore {
 public:
  HiscoreTable Read(const std::filesystem::path& file) override;
  bool Enter(const std::filesystem::path& file, const HiscoreEntry& result, HiscoreTable& table) override;
};

// Enters the current score in the pack's table when it qualifies (asking for
// a name), then shows the table.
void RecordHiscore(CoreGame& game);

// Reads the pack's table (creating an empty file when there is none) and
// shows it.
void ShowHiscoreTable(CoreGame& game);

}  // namespace quarzel
