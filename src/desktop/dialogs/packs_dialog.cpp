#include "desktop/dialogs/packs_dialog.h"

#include <QKeyEvent>
#include <QListWidget>

#include "desktop/dialogs/mark_delegate.h"
#include "desktop/texts.h"

namespace quarzel::desktop {
namespace {

constexpr double kListPoints = 11.25;

}  // namespace

PacksDialog::PacksDialog(QWidget* parent, const DialogArt& art, const QStringList& packFiles, const QStringList& marks)
    : GameDialog(parent, art, Texts::tr("Выберите набор уровней"), QSize(361, 296), kLightGrey) {
  setObjectName("frmPacks");
  AddIcon({48, 16});
  AddTitle(Texts::tr("Выберите набор"), {129, 0});
  SetUnderline(124, 340, 27);

  files_ = AddList({116, 40, 229, 162}, GothicFont(kListPoints), "files");
  files_->addItems(packFiles);  // nothing is selected on opening
  ShowMarks(*files_, marks);
  connect(files_, &QListWidget::itemDoubleClicked, this, &PacksDialog::Ok);

  connect(AddButton(Texts::tr("OK"), {116, 236, 106, 24}, "cmdOK"), &DialogButton::clicked, this, &PacksDialog::Ok);
  connect(AddButton(Texts::tr("Отмена"), {240, 236, 106, 24}, "cmdCancel"), &DialogButton::clicked, this,
          &PacksDialog::Cancel);
  AddEmblem({44, 236, 45, 35});
}

bool PacksDialog::KeyPressed(QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: Ok(); return true;
    case Qt::Key_Escape: Cancel(); return true;
    default: return false;
  }
}

void PacksDialog::Ok() {
  const QList<QListWidgetItem*> selected = files_->selectedItems();
  // With no row selected the dialog stays open and choice_ is untouched, so a Chosen result always
  // carries the text of a listed entry.
  if (selected.isEmpty()) return;
  choice_ = {PackChoiceKind::Chosen, selected.front()->text().toStdString()};
  accept();
}

void PacksDialog::Cancel() {
  choice_ = {PackChoiceKind::Cancelled, {}};
  reject();
}

}  // namespace quarzel::desktop
