#include "editor/pack_model.h"

#include <QUndoCommand>

namespace quarzel::editor {
namespace {

class LevelCommand : public QUndoCommand {
 public:
  LevelCommand(PackModel& model, int index, PackLevel after, const QString& text, int mergeKey)
      : QUndoCommand(text),
        model_(model),
        index_(index),
        before_(model.Level(index)),
        after_(std::move(after)),
        mergeKey_(mergeKey) {}

  void undo() override { model_.SetLevel(index_, before_); }
  void redo() override { model_.SetLevel(index_, after_); }
  int id() const override { return mergeKey_ == 0 ? -1 : mergeKey_; }
  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = static_cast<const LevelCommand*>(other);
    if (next->index_ != index_) return false;
    after_ = next->after_;
    return true;
  }

 private:
  PackModel& model_;
  int index_;
  PackLevel before_;
  PackLevel after_;
  int mergeKey_;
};

class LevelsCommand : public QUndoCommand {
 public:
  LevelsCommand(PackModel& model, std::vector<PackLevel> after, const QString& text, int select, int selectUndo)
      : QUndoCommand(text),
        model_(model),
        before_(model.Document().levels),
        after_(std::move(after)),
        select_(select),
        selectUndo_(selectUndo) {}

  void undo() override { model_.SetLevels(before_, selectUndo_); }
  void redo() override { model_.SetLevels(after_, select_); }

 private:
  PackModel& model_;
  std::vector<PackLevel> before_;
  std::vector<PackLevel> after_;
  int select_;
  int selectUndo_;
};

class DocumentCommand : public QUndoCommand {
 public:
  DocumentCommand(PackModel& model, PackDocument after, const QString& text, int select)
      : QUndoCommand(text), model_(model), before_(model.Document()), after_(std::move(after)), select_(select) {}

  void undo() override { model_.SetDocument(before_, select_); }
  void redo() override { model_.SetDocument(after_, select_); }

 private:
  PackModel& model_;
  PackDocument before_;
  PackDocument after_;
  int select_;
};

}  // namespace

PackModel::PackModel(PackDocument document, QObject* parent) : QObject(parent), document_(std::move(document)) {}

void PackModel::EditLevel(int index, PackLevel edited, const QString& text, int mergeKey) {
  if (index < 0 || index >= LevelCount() || edited == Level(index)) return;
  undo_.push(new LevelCommand(*this, index, std::move(edited), text, mergeKey));
}

void PackModel::EditLevels(std::vector<PackLevel> edited, const QString& text, int selectAfter, int selectAfterUndo) {
  undo_.push(new LevelsCommand(*this, std::move(edited), text, selectAfter, selectAfterUndo));
}

void PackModel::ReplaceDocument(PackDocument document, const QString& text, int select) {
  undo_.push(new DocumentCommand(*this, std::move(document), text, select));
}

void PackModel::Reset(PackDocument document) {
  undo_.clear();
  document_ = std::move(document);
  undo_.setClean();
  emit levelsChanged(0);
}

void PackModel::SetLevel(int index, const PackLevel& level) {
  document_.levels[static_cast<std::size_t>(index)] = level;
  emit levelChanged(index);
}

void PackModel::SetLevels(const std::vector<PackLevel>& levels, int select) {
  document_.levels = levels;
  emit levelsChanged(select);
}

void PackModel::SetDocument(const PackDocument& document, int select) {
  document_ = document;
  emit levelsChanged(select);
}

}  // namespace quarzel::editor
