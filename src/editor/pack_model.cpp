#include "editor/pack_model.h"

#include <QUndoCommand>

namespace quarzel::editor {
namespace {

class LevelCommand : public QUndoCommand {
 public:
  LevelCommand(PackModel& model, int index, const PackLevel& after, const QString& text, int mergeKey)
      : QUndoCommand(text),
        model_(model),
        index_(index),
        delta_(LevelDelta::Between(model.Level(index), after)),
        mergeKey_(mergeKey) {}

  void undo() override { model_.ApplyToLevel(index_, delta_, false); }
  void redo() override { model_.ApplyToLevel(index_, delta_, true); }
  int id() const override { return mergeKey_ == 0 ? -1 : mergeKey_; }
  // The next step has been applied: one change from before this step to now.
  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = static_cast<const LevelCommand*>(other);
    if (next->index_ != index_) return false;
    const PackLevel& now = model_.Level(index_);
    PackLevel before = now;
    next->delta_.Revert(before);
    delta_.Revert(before);
    delta_ = LevelDelta::Between(before, now);
    return true;
  }

 private:
  PackModel& model_;
  int index_;
  LevelDelta delta_;
  int mergeKey_;
};

class LevelsCommand : public QUndoCommand {
 public:
  LevelsCommand(PackModel& model, const std::vector<PackLevel>& after, const QString& text, int select, int selectUndo)
      : QUndoCommand(text),
        model_(model),
        delta_(LevelsDelta::Between(model.Document().levels, after)),
        select_(select),
        selectUndo_(selectUndo) {}

  void undo() override { model_.ApplyToLevels(delta_, false, selectUndo_); }
  void redo() override { model_.ApplyToLevels(delta_, true, select_); }

 private:
  PackModel& model_;
  LevelsDelta delta_;
  int select_;
  int selectUndo_;
};

// The format of a document without its levels.
PackDocument FormatOf(const PackDocument& document) {
  return {{}, document.encoding, document.lineEnd, document.byteOrderMark};
}

class DocumentCommand : public QUndoCommand {
 public:
  DocumentCommand(PackModel& model, const PackDocument& after, const QString& text, int select)
      : QUndoCommand(text),
        model_(model),
        before_(FormatOf(model.Document())),
        after_(FormatOf(after)),
        delta_(LevelsDelta::Between(model.Document().levels, after.levels)),
        select_(select) {}

  void undo() override { model_.ApplyToDocument(before_, delta_, false, select_); }
  void redo() override { model_.ApplyToDocument(after_, delta_, true, select_); }

 private:
  PackModel& model_;
  PackDocument before_;
  PackDocument after_;
  LevelsDelta delta_;
  int select_;
};

}  // namespace

PackModel::PackModel(PackDocument document, QObject* parent) : QObject(parent), document_(std::move(document)) {}

void PackModel::EditLevel(int index, PackLevel edited, const QString& text, int mergeKey) {
  if (index < 0 || index >= LevelCount() || edited == Level(index)) return;
  undo_.push(new LevelCommand(*this, index, edited, text, mergeKey));
}

void PackModel::EditLevels(std::vector<PackLevel> edited, const QString& text, int selectAfter, int selectAfterUndo) {
  undo_.push(new LevelsCommand(*this, edited, text, selectAfter, selectAfterUndo));
}

void PackModel::ReplaceDocument(PackDocument document, const QString& text, int select) {
  undo_.push(new DocumentCommand(*this, document, text, select));
}

void PackModel::Reset(PackDocument document) {
  // The old commands hold indexes and copies of the old document, so they must go before it is
  // replaced.
  undo_.clear();
  document_ = std::move(document);
  undo_.setClean();
  emit levelsChanged(0);
}

void PackModel::ApplyToLevel(int index, const LevelDelta& delta, bool forward) {
  PackLevel& level = document_.levels[static_cast<std::size_t>(index)];
  if (forward) {
    delta.Apply(level);
  } else {
    delta.Revert(level);
  }
  emit levelChanged(index);
}

void PackModel::ApplyToLevels(const LevelsDelta& delta, bool forward, int select) {
  if (forward) {
    delta.Apply(document_.levels);
  } else {
    delta.Revert(document_.levels);
  }
  emit levelsChanged(select);
}

void PackModel::ApplyToDocument(const PackDocument& format, const LevelsDelta& delta, bool forward, int select) {
  document_.encoding = format.encoding;
  document_.lineEnd = format.lineEnd;
  document_.byteOrderMark = format.byteOrderMark;
  ApplyToLevels(delta, forward, select);
}

}  // namespace quarzel::editor
