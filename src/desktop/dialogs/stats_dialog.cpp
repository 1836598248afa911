#include "desktop/dialogs/stats_dialog.h"

#include <QListWidget>

#include "desktop/texts.h"

namespace quarzel::desktop {
namespace {

constexpr double kLinePoints = 9.75;
constexpr int kTitleCentre = 300;

}  // namespace

StatsDialog::StatsDialog(QWidget* parent, const DialogArt& art, const QStringList& lines)
    : GameDialog(parent, art, Texts::tr("Статистика"), QSize(600, 360)) {
  setObjectName("frmStats");
  AddIcon({16, 16});
  ShadowTitle* title = AddTitle(Texts::tr("Статистика"), {kTitleCentre, 0});
  title->move(kTitleCentre - title->width() / 2, title->y());
  SetUnderline(title->TextLeft(), title->TextRight(), 35);
  QListWidget* list = AddList({16, 56, 568, 248}, SansFont(kLinePoints), "lstStats");
  list->addItems(lines);
  AddEmblem({60, 310, 88, 36});
  connect(AddButton(Texts::tr("OK"), {185, 320, 230, 24}, "cmdOK"), &DialogButton::clicked, this, &QDialog::accept);
}

bool StatsDialog::KeyPressed(QKeyEvent& event) {
  return AcceptOnConfirmKey(event);
}

}  // namespace quarzel::desktop
