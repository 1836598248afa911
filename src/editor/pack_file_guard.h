#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <filesystem>
#include <functional>
#include <optional>

#include "editor/pack_file.h"
#include "editor/pack_model.h"
#include "editor/side_texts.h"

class QWidget;

namespace quarzel::editor {

// What keeps a window's edits safe from the disk and the disk safe from them:
// the pack's file watched, so that a change by another program is told at
// once with the offer to read it again, its side file with it; the side file
// watched too, read again when another program changes it (asked first when
// its texts have unsaved edits); a save onto a file changed since asked
// first; the recovery copy a close signal leaves, offered at the next open.
class PackFileGuard : public QObject {
  Q_OBJECT

 public:
  // Asks its questions over `window`; `currentLevel` is the level shown.
  PackFileGuard(PackModel& model, SideTexts& side, QWidget& window, std::function<int()> currentLevel);

  // The pack is `file` (none: not named yet) as `version` holds it.
  void Track(const std::filesystem::path& file, const PackVersion& version);
  // Before a save to `file`: false when the file changed on disk since and
  // the author would not write over it.
  bool MayWrite(const std::filesystem::path& file);
  // The pack was saved to `file` as `version`; a recovery copy it was
  // restored from goes.
  void Saved(const std::filesystem::path& file, const PackVersion& version);
  // The author threw the edits away, with the recovery copy they came from.
  void Discarded();

  // Offers the edits a close signal left in the recovery copy of `pack`
  // (none: of the pack not yet named); true when they were taken, unsaved.
  bool OfferRecovery(const std::filesystem::path& pack);
  // A close signal ends the editor: unsaved edits go to the recovery copy.
  void KeepUnsavedEdits();

 private:
  // Watches the pack, its side file and their folder, where a side file
  // not there yet would appear.
  void Watch();
  void FileChanged();
  void PackChanged();
  void SideFileChanged();
  // The pack whose recovery copy holds the edits.
  std::filesystem::path RecoveryPack() const;

  PackModel& model_;
  SideTexts& side_;
  QWidget& window_;
  std::function<int()> currentLevel_;
  QFileSystemWatcher watcher_;
  std::filesystem::path file_;
  PackVersion version_;                                 // what the file held when last read or written here
  std::optional<PackVersion> toldChange_;               // the change on disk the author was last asked about
  bool sideChangeTold_ = false;                         // the side file's change was asked about and kept
  std::optional<std::filesystem::path> recoveredFrom_;  // the pack whose recovery copy the edits came from
};

}  // namespace quarzel::editor
