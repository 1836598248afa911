#pragma once

// The core's ports in a browser page: each hands its work to the page's
// script (page/quarzel.js), which draws on a canvas, plays sounds through
// Web Audio and gathers the keyboard's and the menus' events.

#include <filesystem>
#include <optional>

#include "app/menu_commands.h"
#include "core/key_latch.h"
#include "core/ports.h"
#include "render/playfield_view.h"

namespace quarzel::web {

// The playfield image is a canvas of the page, the visible viewport another.
class BrowserCanvas : public Canvas {
 public:
  // Reads the sprite strips of the data folder into the page's images.
  explicit BrowserCanvas(const std::filesystem::path& dataFolder);
  void ResetPlayfield(int widthPx, int heightPx) override;
  void DrawSprite(int strip, int frame, int x, int y) override;
  void Refresh() override;
  // Where the viewport shows the playfield from now on.
  void Follow(const PlayfieldView& view);

 private:
  PlayfieldView view_;
};

class BrowserSound : public SoundDevice {
 public:
  void Play(Sound sound, const std::filesystem::path& file) override;
};

// Milliseconds of the page's monotonic clock.
class BrowserClock : public Clock {
 public:
  double Now() override;
};

// What the page asks of the game besides its keys.
enum class PageRequest {
  DownloadTape,  // the tape of the game under way, as a file
  OpenOwnPack,   // the pack the page has just stored among the player's own
};

// One thing the player did on the page: a menu command or a page request.
struct PageEvent {
  std::optional<MenuCommand> command;
  std::optional<PageRequest> request;
};

// The keyboard, as the page's key events left it, and the menu commands and
// page requests in the order they came.
class BrowserInput {
 public:
  // Takes the keys the page saw since the last call into the latch; returns
  // the next command or request, if any.
  std::optional<PageEvent> Take();
  KeyState& Keys() { return keys_; }
  void ReleaseAll() { keys_.ReleaseAll(); }

 private:
  KeyLatch keys_;
};

// Sleeps until `seconds` have passed or the page has an event for the game,
// or is shown or hidden.
void WaitForPage(double seconds);

// Whether the page is out of sight (a tab in the background, a minimised window).
bool PageHidden();

}  // namespace quarzel::web
