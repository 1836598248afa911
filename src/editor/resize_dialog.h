#pragma once

#include <QDialog>

#include "editor/level_edit.h"

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace quarzel::editor {

// Asks for a level's new size, the sides that move, the fill of new cells
// and whether to keep a steel border.
class ResizeDialog : public QDialog {
  Q_OBJECT

 public:
  ResizeDialog(int width, int height, QWidget* parent = nullptr);
  ResizeRequest Request() const;

 private:
  QSpinBox* width_;
  QSpinBox* height_;
  QComboBox* horizontal_;
  QComboBox* vertical_;
  QComboBox* fill_;
  QCheckBox* border_;
};

}  // namespace quarzel::editor
