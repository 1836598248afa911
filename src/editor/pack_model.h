#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <vector>

#include "editor/pack_delta.h"
#include "editor/pack_document.h"

namespace quarzel::editor {

// The open pack and its edits. Every change goes through the undo stack as a
// command that keeps only what it changed (pack_delta.h).
class PackModel : public QObject {
  Q_OBJECT

 public:
  explicit PackModel(PackDocument document = {}, QObject* parent = nullptr);

  const PackDocument& Document() const { return document_; }
  const PackLevel& Level(int index) const { return document_.levels[static_cast<std::size_t>(index)]; }
  int LevelCount() const { return static_cast<int>(document_.levels.size()); }
  QUndoStack& UndoStack() { return undo_; }

  // Replaces a level by an edited copy, as one undoable step. Steps with the
  // same `mergeKey` on the same level in a row merge into one (typing in a
  // field); 0 never merges.
  void EditLevel(int index, PackLevel edited, const QString& text, int mergeKey = 0);
  // Replaces the list of levels (add, delete, move), as one undoable step;
  // `selectAfter` is the level to show after it and after its undo.
  void EditLevels(std::vector<PackLevel> edited, const QString& text, int selectAfter, int selectAfterUndo);

  // Replaces the whole document (the file as another program changed it),
  // as one undoable step that shows level `select` after it and its undo.
  void ReplaceDocument(PackDocument document, const QString& text, int select);

  // A new document without undo history, e.g. after opening a file.
  void Reset(PackDocument document);

  // Applied by the commands, forward for redo and backward for undo.
  void ApplyToLevel(int index, const LevelDelta& delta, bool forward);
  void ApplyToLevels(const LevelsDelta& delta, bool forward, int select);
  // Gives the document the encoding and line ends of `format`, and applies
  // the levels' change.
  void ApplyToDocument(const PackDocument& format, const LevelsDelta& delta, bool forward, int select);

 signals:
  void levelChanged(int index);
  void levelsChanged(int select);

 private:
  PackDocument document_;
  QUndoStack undo_;
};

}  // namespace quarzel::editor
