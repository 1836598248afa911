#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ports.h"
#include "persist/sound.h"
#include "render/playfield_view.h"
#include "world/pack_loader.h"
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
  std::filesystem::path program;    // sounds, pictures, the default pack; relative pack paths
  std::filesystem::path userData;   // fallback for hiscores when a pack's folder is read-only
  std::filesystem::path settings;   // the settings file; empty: none is read or written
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

// ---- Pass markers (rules/*.cpp) ---------------------------------------------
// The cells in which a task's pass wrote its pass markers, so that the pass
// turns back exactly those cells instead of scanning the level once more.
struct MarkedCell {
  std::int16_t x = 0;
  std::int16_t y = 0;
};

// A pass writes each marker into a cell it found Empty, so one per cell of
// the largest level is room enough; reserved once, recording allocates
// nothing.
inline constexpr std::size_t kMaxMarkedCells = static_cast<std::size_t>(kMaxLevelSize) * kMaxLevelSize;

class MarkedCells {
 public:
  MarkedCells() { cells_.reserve(kMaxMarkedCells); }

  void Add(int x, int y) { cells_.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}); }

  // Hands every recorded cell inside the level, as a scan over the level
  // would find it, to `turnBack(cell)`, then forgets them all.
  template <typename TurnBack>
  void TurnBackAll(WorldState& world, TurnBack turnBack) {
    for (const MarkedCell& c : cells_) {
      if (c.x >= 1 && c.x <= world.levelWidth && c.y >= 1 && c.y <= world.levelHeight) turnBack(world.grid(c.x, c.y));
    }
    cells_.clear();
  }

 private:
  std::vector<MarkedCell> cells_;
};
// ---- end of pass markers ----------------------------------------------------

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
  SoundFiles soundFiles;  // of folders.program as constructed

  std::int16_t soundState = 0;  // 0 undecided, 1 on, -1 off
  GameState pauseKeptState = GameState::Playing;
  PlayfieldView view;
  TaskStamps stamps;
  std::string statusLine;  // rebuilt in place at each repaint of the status bar
  // See "Pass markers" above. Each pass of gravity, enemies and growing walls
  // turns back all its markers before it returns; the arrow pass keeps its
  // own, since a pass that kills the player leaves them for the next one.
  MarkedCells passMarkers;
  MarkedCells arrowMarkers;
  std::string caption = "Quarzel for Windows";
  bool levelLoaded = false;            // a level has been loaded since start-up
  std::string unopenablePackReported;  // the pack the player was last told cannot be opened
  LevelStarts levelStarts;             // of the pack read last

  // Blast chains: the scan states of the chain under way (see above).
  BlastStack blasts;

  // The pack path as a file: relative paths name files in the program folder.
  std::filesystem::path PackFile() const;
  std::filesystem::path ResolveInProgramFolder(const std::string& path) const;
  void SetCaption(std::string text);
};

}  // namespace quarzel
