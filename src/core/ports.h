#pragma once

// The seams between the core and the platform. The desktop game implements
// them on Qt and SDL2, the headless runner and the tests with plain fakes.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/sounds.h"
#include "world/messages.h"
#include "world/result.h"
#include "world/tile_kind.h"

namespace quarzel {

struct HiscoreEntry;
struct HiscoreTable;

enum class Key { Left, Right, Up, Down, Space };
inline constexpr std::size_t kKeyCount = 5;

class KeyState {
 public:
  virtual ~KeyState() = default;
  // True when the key is down now or was pressed since its previous query;
  // the query forgets the press.
  virtual bool Query(Key key) = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds on a monotonic clock.
  virtual double Now() = 0;
};

class Random {
 public:
  virtual ~Random() = default;
  // Uniform in [0, 1).
  virtual double NextUnit() = 0;
  // Passes over the next `count` numbers, as that many NextUnit calls would.
  virtual void Skip(int count) {
    for (int i = 0; i < count; ++i) NextUnit();
  }
};

// A 32-bit generator word as a number in [0, 1): one word per number.
constexpr double UnitFromWord(std::uint32_t word) {
  return static_cast<double>(word) / 4294967296.0;
}

// Sprite strips: one for each cell code of the tile table, then the player
// facing left and right.
inline constexpr int kPlayerLeftStrip = kTileKindCount;
inline constexpr int kPlayerRightStrip = kTileKindCount + 1;
inline constexpr int kStripCount = kTileKindCount + 2;
inline constexpr int kCellSize = 24;

// Frames side by side in a strip: a cell code's frame count (at least one),
// four for the player.
int StripFrameCount(int strip);

// The playfield image: one opaque 24 x 24 copy per cell.
class Canvas {
 public:
  virtual ~Canvas() = default;
  // Resizes the playfield image and clears it to black.
  virtual void ResetPlayfield(int widthPx, int heightPx) = 0;
  // Copies frame `frame` of strip `strip` to the pixel (x, y) of the playfield.
  virtual void DrawSprite(int strip, int frame, int x, int y) = 0;
  // Shows the playfield image on screen.
  virtual void Refresh() = 0;
};

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Every request the game makes, whether or not sound is on.
  virtual void Requested(Sound /*sound*/) {}
  // Starts the WAV file of `sound` without waiting; the newest sound replaces
  // the one playing.
  virtual void Play(Sound sound, const std::filesystem::path& file) = 0;
};

enum class PackChoiceKind { Chosen, Cancelled, Closed };

struct PackChoice {
  PackChoiceKind kind = PackChoiceKind::Closed;
  std::string fileName;  // when Chosen: a bare file name of the program folder
};

// The packs' hiscore tables, a file each (persist/hiscores.h). What a game
// reads there is one of its inputs, as the clock and the keys are.
class HiscoreStore {
 public:
  virtual ~HiscoreStore() = default;
  // The table `file` holds; an empty one when it holds none.
  virtual HiscoreTable Read(const std::filesystem::path& file) = 0;
  // Enters `result` into the table as `file` holds it now (another instance
  // of the game may have written since it was read) and writes the table
  // back. `table` becomes the new table; false when it could not be written.
  virtual bool Enter(const std::filesystem::path& file, const HiscoreEntry& result, HiscoreTable& table) = 0;
};

// What the game shows the player: the window's caption and status bar, and
// dialogs that only tell. Every call that shows a dialog is modal.
class UiShows {
 public:
  virtual ~UiShows() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  // Repaints the status bar with an already built line.
  virtual void ShowStatus(const std::string& line) = 0;
  virtual void ShowMessage(MessageId title, const Message& text) = 0;
  virtual void ShowHiscores(const HiscoreTable& table) = 0;
  virtual void ShowAbout() = 0;
};

// What the game asks the player, each in a modal dialog, and the one thing
// it asks of the desktop.
class UiAsks {
 public:
  virtual ~UiAsks() = default;
  // The name-entry box; returns the text entered (UTF-8).
  virtual std::string AskText(MessageId title, MessageId text) = 0;
  // The level chooser on the current pack; returns the level to load on OK.
  virtual std::optional<std::int16_t> ChooseLevel(const std::string& packFile, std::int16_t levelNumber) = 0;
  virtual PackChoice ChoosePack(const std::vector<std::string>& packFiles) = 0;
  // Opens the file in the user's text editor, never through a shell.
  virtual Result<> OpenInEditor(const std::filesystem::path& file) = 0;
};

}  // namespace quarzel
