#pragma once

#include <string>

#include "core/ports.h"

namespace quarzel {
class Game;
}

namespace quarzel::desktop {

// Shows what depends on the game in the language the player chose: the
// levels' names and hints from the pack's side file, the caption before a
// level is loaded and the status line's label through the translation. The
// messages themselves are translated by id where they are shown (QtUi).
// With Russian it passes everything on as it is.
class TranslatingUi : public UiShows {
 public:
  explicit TranslatingUi(UiShows& shown) : shown_(shown) {}

  // The game whose pack and level the names and hints are taken from.
  void Follow(const Game& game) { game_ = &game; }

  void SetCaption(const std::string& caption) override;
  void ShowStatus(const std::string& line) override;
  void ShowMessage(MessageId title, const Message& text) override;
  void ShowHiscores(const HiscoreTable& table) override { shown_.ShowHiscores(table); }
  void ShowAbout() override { shown_.ShowAbout(); }

 private:
  // The caption without the practice mark, translated, and the mark after it.
  void SetOwnCaption(const std::string& caption, const std::string& mark);
  UiShows& shown_;
  const Game* game_ = nullptr;
};

}  // namespace quarzel::desktop
