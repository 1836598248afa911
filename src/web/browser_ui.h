#pragma once

// What the game shows and asks, as the page's HTML dialogs. Each dialog is
// awaited (the game's stack waits in Asyncify while the page runs on), so a
// dialog inside a pass holds that pass as a modal dialog does on the
// desktop. The page says every text in the language it speaks.

#include <optional>
#include <string>

#include "core/ports.h"

namespace quarzel {
class Game;
}

namespace quarzel::web {

class BrowserUi : public UiShows, public UiAsks {
 public:
  // The game whose pack and level the names and hints are taken from.
  void Follow(const Game& game) { game_ = &game; }
  // The next pack chooser is answered with `file`, one of the player's own
  // packs, without a dialog: the page has just stored it.
  void AnswerNextPackChoice(std::string file) { nextPack_ = std::move(file); }

  void SetCaption(const std::string& caption) override;
  void ShowStatus(const std::string& line) override;
  void ShowMessage(MessageId title, const Message& text) override;
  void ShowHiscores(const HiscoreTable& table) override;
  void ShowAbout() override;

  std::string AskText(MessageId title, MessageId text) override;
  std::optional<std::int16_t> ChooseLevel(const std::string& packFile, std::int16_t levelNumber) override;
  PackChoice ChoosePack(const std::vector<std::string>& packFiles) override;
  // A page cannot start an editor: it hands the pack over as a download.
  Result<> OpenInEditor(const std::filesystem::path& file) override;

 private:
  const Game* game_ = nullptr;
  std::string enteredText_;  // the name last entered, offered again
  std::optional<std::string> nextPack_;
};

// Whether the page speaks English (?lang=en, or the browser's language).
bool PageSpeaksEnglish();

// The page's language code for a pack's side file: "en", or empty for the
// packs' own Russian.
std::string SideFileLanguage();

}  // namespace quarzel::web
