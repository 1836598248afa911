/*
 * Builds the form for resizing a level and turns its state into a ResizeRequest. The constructor
 * fills the fields from the current size, and Request() reads them back whenever it is called,
 * changing no level itself. The two share the order of the side lists and the character stored
 * with each fill item.
 */
#include "editor/resize_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

#include "desktop/texts.h"
#include "editor/russian_buttons.h"
#include "world/world_state.h"

namespace quarzel::editor {

using desktop::Texts;

ResizeDialog::ResizeDialog(int width, int height, QWidget* parent) : QDialog(parent) {
  setWindowTitle(Texts::tr("Размер уровня"));
  auto* form = new QFormLayout(this);
  const auto spin = [&](int value) {
    auto* box = new QSpinBox(this);
    // The range comes before the value: a new spin box ends at 99, so a width of 150 set first
    // would be cut to 99.
    box->setRange(1, kMaxLevelSize);
    box->setValue(value);
    return box;
  };
  width_ = spin(width);
  height_ = spin(height);
  horizontal_ = new QComboBox(this);
  // The order matters, as Request() goes by position: 0 is the End side, 1 the Start side. The
  // vertical list follows the same rule.
  horizontal_->addItems({Texts::tr("справа"), Texts::tr("слева")});
  vertical_ = new QComboBox(this);
  vertical_->addItems({Texts::tr("снизу"), Texts::tr("сверху")});
  fill_ = new QComboBox(this);
  // The map character travels as item data, so the label can be translated without changing the
  // fill.
  fill_->addItem(Texts::tr("земля"), QChar('.'));
  fill_->addItem(Texts::tr("пусто"), QChar(' '));
  fill_->addItem(Texts::tr("стальная стена"), QChar('#'));
  border_ = new QCheckBox(Texts::tr("Сохранить стальную рамку"), this);
  border_->setChecked(true);
  form->addRow(Texts::tr("Ширина:"), width_);
  form->addRow(Texts::tr("Высота:"), height_);
  form->addRow(Texts::tr("Менять ширину:"), horizontal_);
  form->addRow(Texts::tr("Менять высоту:"), vertical_);
  form->addRow(Texts::tr("Новые клетки:"), fill_);
  form->addRow(border_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  NameButtons(*buttons);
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
  // The stored QChar becomes the single byte that a map row holds for a cell.
  request.fill = fill_->currentData().toChar().toLatin1();
  request.steelBorder = border_->isChecked();
  return request;
}

}  // namespace quarzel::editor
