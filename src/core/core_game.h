#pragma once

#include <filesystem>
#include <string>

#include "core/ports.h"
#include "core/task_stamps.h"
#include "world/world_state.h"

namespace quarzel {

// The platform services one game runs on.
struct Ports {
  Canvas& canvas;
  SoundDevice& sound;
  UiShows& shows;
  UiAsks& asks;
  KeyState& keys;
  Clock& clock;
  Random& random;
  HiscoreStore& hiscores;
};

// Where the game finds its data and keeps what it writes.
struct GameFolders {
  std::filesystem::path program;    // sounds, pictures, the default pack; relative pack paths
  std::filesystem::path userData;   // fallback for hiscores when a pack's folder is read-only
  std::filesystem::path settings;   // the settings file; empty: none is read or written
  std::filesystem::path userPacks;  // the player's own packs, offered beside the program's; may be empty
  std::filesystem::path hiscores;   // when set, every table lies here, named as it would be beside its pack
  std::filesystem::path progress;   // the player's progress file; empty: none is written
};

// What every layer shares: the one world for the life of the program, the
// references to the ports, the folders and the task stamps. Each layer above
// extends it with its own state (render/render_game.h, rules/rules_game.h,
// app/game.h); every rule is a free function over the layer it needs.
class CoreGame {
 public:
  CoreGame(Ports ports, GameFolders folders);
  CoreGame(const CoreGame&) = delete;
  CoreGame& operator=(const CoreGame&) = delete;

  WorldState world;
  Ports ports;
  GameFolders folders;
  TaskStamps stamps;

  // The pack path as a file: relative paths name files in the program folder.
  std::filesystem::path PackFile() const;
  std::filesystem::path ResolveInProgramFolder(const std::string& path) const;

 protected:
  ~CoreGame() = default;
};

}  // namespace quarzel
