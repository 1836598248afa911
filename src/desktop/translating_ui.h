#pragma once

#include <string>

#include "core/ports.h"

namespace quarzel {
class Game;
}

namespace quarzel::desktop {

// Shows the core's Russian texts in the language the player chose: the
// captions, messages and the status line's label through the translation,
// the levels' names and hints from the pack's side file. With Russian it
// passes everything on as it is.
class TranslatingUi : public Ui {
 public:
  explicit TranslatingUi(Ui& shown) : shown_(shown) {}

  // The game whose pack and level the names and hints are taken from.
  void Follow(const Game& game) { game_ = &game; }

  // A text of the core in the chosen language: a known text, or a known
  // message with its parts (a path, a reason) filled in.
  static std::string Translated(const std::string& text);

  void SetCaption(const std::string& caption) override;
  void ShowStatus(const std::string& line) override;
  void ShowMessage(const std::string& title, const std::string& text) override;
  std::string AskText(const std::string& title, const std::string& text) override;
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
