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
// messages themselves the shown Ui translates by id. With Russian it passes
// everything on as it is.
class TranslatingUi : public Ui {
 public:
  explicit TranslatingUi(Ui& shown) : shown_(shown) {}

  // The game whose pack and level the names and hints are taken from.
  void Follow(const Game& game) { game_ = &game; }

  void SetCaption(const std::string& caption) override;
  void ShowStatus(const std::string& line) override;
  void ShowMessage(MessageId title, const Message& text) override;
  std::string AskText(MessageId title, MessageId text) override { return shown_.AskText(title, text); }
  void ShowHiscores(const HiscoreTable& table) override { shown_.ShowHiscores(table); }
  std::optional<std::int16_t> ChooseLevel(const std::string& packFile, std::int16_t levelNumber) override {
    return shown_.ChooseLevel(packFile, levelNumber);
  }
  PackChoice ChoosePack(const std::vector<std::string>& packFiles) override { return shown_.ChoosePack(packFiles); }
  void ShowAbout() override { shown_.ShowAbout(); }
  Result<> OpenInEditor(const std::filesystem::path& file) override { return shown_.OpenInEditor(file); }

 private:
  Ui& shown_;
  const Game* game_ = nullptr;
};

}  // namespace quarzel::desktop
