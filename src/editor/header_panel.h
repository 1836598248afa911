#pragma once

#include <QString>
#include <QWidget>
#include <filesystem>
#include <optional>
#include <string>

#include "editor/pack_document.h"

class QLabel;
class QLineEdit;
class QSpinBox;

namespace quarzel::editor {

class PackModel;
class SideTexts;

// The header lines of the shown level as fields: name, crystals needed,
// hint (with a look at the game's solution box) and magic-wall seconds.
// Given side texts, their name and hint of the level too, beside the pack's
// own, and the solution box shows the hint the game will show in their
// language.
class HeaderPanel : public QWidget {
  Q_OBJECT

 public:
  HeaderPanel(PackModel& model, SideTexts* side, std::filesystem::path dataFolder, QWidget* parent = nullptr);

  void ShowLevel(int index);

 private:
  void Refresh();
  void ShowHintBox(const QString& hint);
  void EditName();
  void EditCount(int count);
  void EditHint();
  void EditMagicTime();
  void EditSideText(int mergeKey);
  // One header line of the level set from a field's text as an undoable step.
  void EditLine(std::optional<std::string> PackLevel::*line, const QString& text, const QString& step, int mergeKey);

  PackModel& model_;
  SideTexts* side_;
  std::filesystem::path dataFolder_;
  int level_ = -1;
  bool refreshing_ = false;
  QString hintShown_;
  QLineEdit* name_;
  QSpinBox* count_;
  QLabel* yield_;
  QLineEdit* hint_;
  QLabel* hintBox_;
  QLabel* hintWarning_;
  QLineEdit* magicTime_;
  QLineEdit* sideName_ = nullptr;
  QLineEdit* sideHint_ = nullptr;
};

}  // namespace quarzel::editor
