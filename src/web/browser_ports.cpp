#include "web/browser_ports.h"

#include <emscripten.h>

#include <string>

#include "core/artwork.h"
#include "world/text_codec.h"

namespace quarzel::web {
namespace {

// clang-format off
EM_ASYNC_JS(void, LoadStripsJs, (const char* files), { await QuarzelPage.loadStrips(UTF8ToString(files).split("\n")); });
EM_JS(void, ResetPlayfieldJs, (int width, int height), { QuarzelPage.resetPlayfield(width, height); });
EM_JS(void, DrawSpriteJs, (int strip, int frame, int x, int y), { QuarzelPage.drawSprite(strip, frame, x, y); });
EM_JS(void, RefreshJs, (int left, int top), { QuarzelPage.refresh(left, top); });
EM_JS(void, PlayJs, (const char* file), { QuarzelPage.play(UTF8ToString(file)); });
EM_JS(int, TakeEventJs, (), { return QuarzelPage.takeEvent(); });
EM_ASYNC_JS(void, WaitJs, (double ms), { await QuarzelPage.wait(ms); });
EM_JS(int, PageHiddenJs, (), { return document.hidden ? 1 : 0; });
// clang-format on

// How the page codes its events (page/quarzel.js, takeEvent).
constexpr int kNoEvent = -1;
constexpr int kKeyEvent = 0x100;
constexpr int kCommandEvent = 0x200;
constexpr int kRequestEvent = 0x300;
constexpr int kKindMask = 0xF00;
static_assert(static_cast<int>(MenuCommand::About) == 12, "the page numbers the menu commands as MenuCommand does");

}  // namespace

BrowserCanvas::BrowserCanvas(const std::filesystem::path& dataFolder) {
  // The page numbers the strips as the core does: by their place in this list.
  std::string files;
  for (int strip = 0; strip < kStripCount; ++strip) {
    if (strip > 0) files += '\n';
    files += PathToUtf8(dataFolder / "sprites" / SpriteFileName(strip));
  }
  LoadStripsJs(files.c_str());
}

void BrowserCanvas::ResetPlayfield(int widthPx, int heightPx) {
  ResetPlayfieldJs(widthPx, heightPx);
}

void BrowserCanvas::DrawSprite(int strip, int frame, int x, int y) {
  DrawSpriteJs(strip, frame, x, y);
}

void BrowserCanvas::Refresh() {
  RefreshJs(view_.left, view_.top);
}

void BrowserCanvas::Follow(const PlayfieldView& view) {
  if (view == view_) return;
  view_ = view;
  Refresh();
}

void BrowserSound::Play(Sound /*sound*/, const std::filesystem::path& file) {
  PlayJs(PathToUtf8(file).c_str());
}

double BrowserClock::Now() {
  return emscripten_get_now() / 1000.0;
}

std::optional<PageEvent> BrowserInput::Take() {
  for (int event = TakeEventJs(); event != kNoEvent; event = TakeEventJs()) {
    const int value = event & ~kKindMask;
    switch (event & kKindMask) {
      case kKeyEvent: {
        const auto key = static_cast<Key>(value >> 1);
        if ((value & 1) != 0) {
          keys_.Press(key);
        } else {
          keys_.Release(key);
        }
        break;
      }
      case kCommandEvent: return PageEvent{static_cast<MenuCommand>(value), std::nullopt};
      case kRequestEvent: return PageEvent{std::nullopt, static_cast<PageRequest>(value)};
      default: break;
    }
  }
  return std::nullopt;
}

void WaitForPage(double seconds) {
  WaitJs(seconds * 1000.0);
}

bool PageHidden() {
  return PageHiddenJs() != 0;
}

}  // namespace quarzel::web
