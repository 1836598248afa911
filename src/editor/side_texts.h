#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/pack_document.h"
#include "world/level_texts.h"

class QUndoStack;

namespace quarzel::editor {

// The levels' names and hints in another language, from the pack's side
// file (Pack.quarzel.en): one entry per level, which follows its level as
// levels are added, removed and moved, so that the side file still names
// the right levels when the pack is saved. Every change is an undoable step
// on the pack's stack.
class SideTexts : public QObject {
  Q_OBJECT

 public:
  SideTexts(QUndoStack& undo, std::string language);

  const std::string& Language() const { return language_; }

  // The side file of `pack`; none when the pack has none (or no file yet).
  void Load(const std::filesystem::path& pack);
  // The side file the entries are of; empty for a pack not yet named.
  const std::filesystem::path& File() const { return file_; }
  // True when the side file holds other texts than it did when last read or
  // written here: another program changed it.
  bool ChangedOnDisk() const;
  // True when the entries differ from what the side file held when last read
  // or written here.
  bool HasUnsavedEdits() const;
  // Reads the side file again, its entries taking the place of those shown
  // as one undoable step (`text`), so that Ctrl+Z brings the old ones back.
  void ReadAgain(const QString& text);
  const LevelText& Entry(int index) const;
  // Replaces one entry; steps with the same `mergeKey` on the same entry in
  // a row merge into one (typing in a field).
  void Edit(int index, LevelText edited, const QString& text, int mergeKey);
  // Mirror the same change to the pack's list of levels, in the same undo macro.
  void Insert(int index);
  void Duplicate(int index);
  void Erase(int index);
  void Swap(int a, int b);

  // Writes the side file beside `pack` when its entries differ from the
  // file's, keeping the comment lines at its top and its line ends; nothing
  // to write is no failure.
  PackResult<> Save(const std::filesystem::path& pack);

  // Writes the entry of level `index` alone, as level 1's, in the side file
  // of `pack`, a pack of that level alone; nothing when the entry is empty.
  PackResult<> SaveEntryAlone(int index, const std::filesystem::path& pack) const;

  // Applied by the commands.
  void SetEntries(const std::vector<LevelText>& entries);
  void SetEntry(int index, const LevelText& entry);
  void InsertEntry(int index, const LevelText& entry);
  void EraseEntry(int index);
  void SwapEntries(int a, int b);

 signals:
  void changed();

 private:
  // Takes the side file's heading and line ends, and its entries as those it holds.
  void Read();

  QUndoStack& undo_;
  std::string language_;
  std::vector<LevelText> entries_;    // by level index
  std::vector<LevelText> saved_;      // as the side file holds them
  std::vector<std::string> heading_;  // the comment lines before the first entry
  std::string lineEnd_ = "\n";        // the file's
  std::filesystem::path file_;        // the side file saved_ is of
};

}  // namespace quarzel::editor
