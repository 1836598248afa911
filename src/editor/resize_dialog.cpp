#include "editor/resize_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

#include "editor/russian_buttons.h"
#include "world/world_state.h"

namespace quarzel::editor {

ResizeDialog::ResizeDialog(int width, int height, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Размер уровня"));
  auto* form = new QFormLayout(this);
  const auto spin = [&](int value) {
    auto* box = new QSpinBox(this);
    box->setRange(1, kMaxLevelSize);
    box->setValue(value);
    return box;
  };
  width_ = spin(width);
  height_ = spin(height);
  horizontal_ = new QComboBox(this);
  horizontal_->addItems({QStringLiteral("справа"), QStringLiteral("слева")});
  vertical_ = new QComboBox(this);
  vertical_->addItems({QStringLiteral("снизу"), QStringLiteral("сверху")});
  fill_ = new QComboBox(this);
  fill_->addItem(QStringLiteral("земля"), QChar('.'));
  fill_->addItem(QStringLiteral("пусто"), QChar(' '));
  fill_->addItem(QStringLiteral("стальная стена"), QChar('#'));
  border_ = new QCheckBox(QStringLiteral("Сохранить стальную рамку"), this);
  border_->setChecked(true);
  form->addRow(QStringLiteral("Ширина:"), width_);
  form->addRow(QStringLiteral("Высота:"), height_);
  form->addRow(QStringLiteral("Менять ширину:"), horizontal_);
  form->addRow(QStringLiteral("Менять высоту:"), vertical_);
  form->addRow(QStringLiteral("Новые клетки:"), fill_);
  form->addRow(border_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  NameButtonsInRussian(*buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

ResizeRequest ResizeDialog::Request() const {
  ResizeRequest request;
  request.width = width_->value();
  request.height = height_->value();
  request.horizontal = horizontal_->currentIndex() == 1 ? GrowSide::Start : GrowSide::End;
  request.vertical = vertical_->currentIndex() == 1 ? GrowSide::Start : GrowSide::End;
  request.fill = fill_->currentData().toChar().toLatin1();
  request.steelBorder = border_->isChecked();
  return request;
}

}  // namespace quarzel::editor
