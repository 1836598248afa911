#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "core/ports.h"
#include "desktop/dialogs/dialog_art.h"

namespace quarzel::desktop {

// The game's dialogs on Qt Widgets, their texts in the language the player
// chose. The caption and the status bar belong to the game window, which
// passes them in as callbacks.
class QtUi : public UiShows, public UiAsks {
 public:
  using TextSink = std::function<void(const std::string&)>;

  // The dialogs belong to `dialogParent` (the game window); `dataFolder`
  // holds the pictures (the program folder).
  QtUi(QWidget* dialogParent, std::filesystem::path dataFolder, TextSink setCaption, TextSink showStatus);

  void SetCaption(const std::string& caption) override;
  void ShowStatus(const std::string& line) override;
  void ShowMessage(MessageId title, const Message& text) override;
  // A message box of the desktop's own, in words already shown.
  void ShowMessage(const QString& title, const QString& text);
  // The statistics of a pack, a line a level.
  void ShowStats(const QStringList& lines);
  std::string AskText(MessageId title, MessageId text) override;
  void ShowHiscores(const HiscoreTable& table) override;
  std::optional<std::int16_t> ChooseLevel(const std::string& packFile, std::int16_t levelNumber) override;
  PackChoice ChoosePack(const std::vector<std::string>& packFiles) override;
  void ShowAbout() override;
  Result<> OpenInEditor(const std::filesystem::path& file) override;

  // The game is closing: the open dialogs are cancelled and no new one
  // opens, so the game's code runs through to the end of its pass at once.
  void CloseAllDialogs();

  // The choosers mark what the progress file records as completed.
  void ShowProgressOf(std::filesystem::path progressFile) { progressFile_ = std::move(progressFile); }
  // F7 in the level chooser on a completed level: `watch` plays its record.
  using RecordWatch = std::function<void(const std::filesystem::path& pack, std::int16_t level)>;
  void OnWatchRecord(RecordWatch watch) { watchRecord_ = std::move(watch); }

  // While held no dialog opens; each call returns as if its dialog had been
  // closed at once. A replay holds them while it catches up.
  void HoldDialogs(bool held) { held_ = held; }

 private:
  void Run(QDialog& dialog);

  DialogArt art_;
  std::filesystem::path dataFolder_;
  std::filesystem::path progressFile_;
  RecordWatch watchRecord_;
  TextSink setCaption_;
  TextSink showStatus_;
  QPointer<QWidget> parent_;
  // The name box's last accepted text; closing the box keeps it.
  std::string enteredText_;
  bool closing_ = false;
  bool held_ = false;
};

}  // namespace quarzel::desktop
