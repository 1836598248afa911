#pragma once

// The screen and the speaker of a game that no one watches, as when a tape is
// played again only for what it leads to or the game runs without a window:
// nothing is drawn, sounded or shown. A watcher overrides what it listens for.

#include "core/ports.h"

namespace quarzel {

class BlankCanvas : public Canvas {
 public:
  void ResetPlayfield(int, int) override {}
  void DrawSprite(int, int, int, int) override {}
  void Refresh() override {}
};

class UnseenPorts : public BlankCanvas, public SoundDevice, public UiShows {
 public:
  void Play(Sound, const std::filesystem::path&) override {}
  void SetCaption(const std::string&) override {}
  void ShowStatus(const std::string&) override {}
  void ShowMessage(MessageId, const Message&) override {}
  void ShowHiscores(const HiscoreTable&) override {}
  void ShowAbout() override {}
};

}  // namespace quarzel
