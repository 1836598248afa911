#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/ports.h"
#include "render/playfield_view.h"
#include "world/world_state.h"

namespace quarzel {

// The platform services one game runs on.
struct Ports {
  Canvas& canvas;
  SoundDevice& sound;
  Ui& ui;
  KeyState& keys;
  Clock& clock;
  Random& random;
};

// Clock reading of each periodic task's last run; all 0 at start, so every
// task is due on the first pass.
struct TaskStamps {
  double keyboard = 0;
  double explosions = 0;
  double animations = 0;
  double arrows = 0;
  double status = 0;
  double contact = 0;
  double gravity = 0;
  double enemies = 0;
};

// Where the game finds its data and keeps what it writes.
struct GameFolders {
  std::filesystem::path program;   // sounds, pictures, the default pack; relative pack paths
  std::filesystem::path userData;  // fallback for hiscores when a pack's folder is read-only
  std::filesystem::path settings;  // the settings file; empty: none is read or written
  std::filesystem::path userPacks;  // the player's own packs, offered beside the program's; may be empty
};

// ---- Blast chains (rules/explosions.cpp) ------------------------------------
// A chain of blasts runs on an explicit stack of these scan states instead of
// the call stack, so that a level packed with enemies cannot overflow it.
struct BlastFrame {
  std::int16_t x = 0;  // the blast's centre
  std::int16_t y = 0;
  bool leavesCrystals = false;  // a butterfly's blast, else a crawler's
  std::uint8_t cell = 0;        // the cell of the 3 x 3 scan being visited, 0..8
  std::uint8_t step = 0;        // how far that cell's visit has come
};

// Each enemy cell starts at most one nested blast per chain, on top of the
// blast that starts it; reserving that once keeps every blast allocation-free.
inline constexpr std::size_t kMaxBlastDepth = static_cast<std::size_t>(kMaxLevelSize) * kMaxLevelSize + 1;

struct BlastStack {
  BlastStack() { frames.reserve(kMaxBlastDepth); }
  std::vector<BlastFrame> frames;
};
// ---- end of blast chains ----------------------------------------------------

// Owns the one world for the life of the program and the references to the
// ports; every rule is a free function over it.
class Game {
 public:
  Game(Ports ports, GameFolders folders);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  WorldState world;
  Ports ports;
  GameFolders folders;

  std::int16_t soundState = 0;  // 0 undecided, 1 on, -1 off
  std::map<std::string, std::filesystem::path, std::less<>> soundFiles;  // sound name -> its file
  GameState pauseKeptState = GameState::Playing;
  PlayfieldView view;
  TaskStamps stamps;
  std::string caption = "Quarzel for Windows";
  bool levelLoaded = false;  // a level has been loaded since start-up
  std::string unopenablePackReported;  // the pack the player was last told cannot be opened

  // Blast chains: the scan states of the chain under way (see above).
  BlastStack blasts;

  // The pack path as a file: relative paths name files in the program folder.
  std::filesystem::path PackFile() const;
  std::filesystem::path ResolveInProgramFolder(const std::string& path) const;
  void SetCaption(std::string text);
};

}  // namespace quarzel
