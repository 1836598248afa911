#include "desktop/dialogs/hiscores_dialog.h"

#include <QFontMetrics>

#include "desktop/texts.h"

namespace quarzel::desktop {
namespace {

constexpr double kEntryPoints = 11.25;
constexpr int kNameLeft = 108;
constexpr int kScoreRight = 317;  // the score labels end at x = 317, and so do the scores
constexpr int kFirstEntryTop = 52;
constexpr int kEntryPitch = 24;
constexpr int kNameScoreGap = 8;

}  // namespace

HiscoresDialog::HiscoresDialog(QWidget* parent, const DialogArt& art, const HiscoreTable& table)
    : GameDialog(parent, art, Texts::tr("Таблица рекордов"), QSize(336, 256)) {
  setObjectName("frmHiscores");
  AddIcon({40, 12});
  AddTitle(Texts::tr("Рекорды"), {160, 0});
  SetUnderline(132, 300, 28);
  for (int k = 0; k < kHiscoreEntries; ++k) {
    const HiscoreEntry& entry = table.entries[static_cast<std::size_t>(k)];
    const int top = kFirstEntryTop + kEntryPitch * k;
    QLabel* score = AddText(QString::number(entry.score), {0, top}, GothicFont(kEntryPoints, true), kTitleBlue,
                            qPrintable(QString("lblScore%1").arg(k)));
    score->move(kScoreRight - score->width(), top);
    // A long name is shortened so that it never runs into its score.
    const QFont nameFont = GothicFont(kEntryPoints, true);
    const int room = score->x() - kNameScoreGap - kNameLeft;
    const QString name =
        QFontMetrics(nameFont).elidedText(QString::fromStdString(entry.name), Qt::ElideRight, std::max(room, 0));
    QLabel* label = AddText(name, {kNameLeft, top}, nameFont, Qt::black, qPrintable(QString("lblName%1").arg(k)));
    label->setToolTip(QString::fromStdString(entry.name));
  }
  connect(AddButton(Texts::tr("OK"), {104, 204, 222, 24}, "cmdOK"), &DialogButton::clicked, this, &QDialog::accept);
  AddEmblem({40, 200, 45, 35});
}

bool HiscoresDialog::KeyPressed(QKeyEvent& event) {
  return AcceptOnConfirmKey(event);
}

}  // namespace quarzel::desktop
