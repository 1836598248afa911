#include "desktop/dialogs/level_dialog.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>

#include "desktop/dialogs/mark_delegate.h"
#include "desktop/level_texts.h"
#include "desktop/texts.h"
#include "desktop/zoom.h"
#include "world/level_list.h"
#include "world/text_codec.h"

namespace quarzel::desktop {
namespace {

constexpr double kListPoints = 8.25;
constexpr double kTickCaptionPoints = 9.75;

// A kind's code is also its strip's index, except for the player, who is drawn facing left.
int StripOf(TileKind kind) {
  return kind == TileKind::Player ? kPlayerLeftStrip : Code(kind);
}

}  // namespace

PreviewBox::PreviewBox(QWidget* parent) : QWidget(parent), image_(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32) {
  image_.fill(Qt::black);
  setFixedSize(image_.size());
}

void PreviewBox::Draw(const LevelPreview& preview, const std::array<QImage, kStripCount>& thumbnails) {
  // Clearing first removes what a larger map drawn before would leave around this one.
  image_.fill(Qt::black);
  QPainter painter(&image_);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (std::size_t r = 0; r < preview.lines.size(); ++r) {
    const int y = static_cast<int>(r + 1) * kPreviewCellSize;
    const std::vector<TileKind>& line = preview.lines[r];
    for (std::size_t c = 0; c < line.size(); ++c) {
      painter.drawImage(static_cast<int>(c) * kPreviewCellSize, y,
                        thumbnails[static_cast<std::size_t>(StripOf(line[c]))]);
    }
  }
  update();
}

void PreviewBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  ZoomPainter(painter, *this);
  painter.drawImage(0, 0, image_);
}

LevelDialog::LevelDialog(QWidget* parent, const DialogArt& art, std::filesystem::path packFile,
                         std::int16_t levelNumber, const QStringList& marks)
    : GameDialog(parent, art, Texts::tr("Выберите уровень"), kLevelDialogSize),
      packFile_(std::move(packFile)),
      thumbnails_(art.PreviewThumbnails()) {
  setObjectName("frmLevel");

  AddPicture(art.Decoration(), {8, 60, 28, 180}, "Image1");

  list_ = AddList({56, 4, 93, 322}, GothicFont(kListPoints), "lstLevNum");

  preview_ = new PreviewBox(this);
  preview_->setObjectName("pic");
  preview_->move(168, 4);
  // The preview's caption ("name( width , rows )") in a line under the box.
  caption_ = AddText("", {168, 4 + kPreviewHeight + 1}, GothicFont(kListPoints), Qt::black, "lblPreviewCaption");
  caption_->setFixedWidth(kPreviewWidth);

  connect(AddButton(Texts::tr("OK"), {172, 348, 398, 24}, "cmdOK"), &DialogButton::clicked, this, &LevelDialog::Accept);
  connect(AddButton(Texts::tr("Отмена"), {172, 384, 398, 24}, "cmdCancel"), &DialogButton::clicked, this,
          &QDialog::reject);
  AddEmblem({60, 352, 93, 71});

  previewTick_ = new QCheckBox(this);
  previewTick_->setObjectName("chkPreview");
  previewTick_->setGeometry(168, 432, 13, 17);
  previewTick_->setChecked(true);
  previewTick_->setAutoFillBackground(true);
  Recolour(*previewTick_, QPalette::Window, kListGrey);
  AddText(Texts::tr("Предпросмотр"), {188, 432}, GothicFont(kTickCaptionPoints), Qt::black, "Label2");

  // In another language than Russian the names come from the pack's side file, where it has them.
  const LevelTexts localNames = LocalLevelTexts(packFile_);
  int level = 0;
  for (const std::string& entry : LoadLevelList(packFile_)) {
    list_->addItem(QString::fromStdString(NameOr(localNames, ++level, entry)));
  }
  ShowMarks(*list_, marks);
  // A current level without an entry (or below 1) selects nothing and shows no map.
  const int current = levelNumber - 1;
  if (current >= 0 && current < list_->count()) {
    list_->setCurrentRow(current);
    EntryChosen(current);
  }
  connect(list_, &QListWidget::currentRowChanged, this, &LevelDialog::EntryChosen);
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { EntryChosen(list_->row(item)); });
  connect(list_, &QListWidget::itemDoubleClicked, this, &LevelDialog::Accept);
}

bool LevelDialog::KeyPressed(QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: Accept(); return true;
    case Qt::Key_Escape: reject(); return true;
    default: return false;
  }
}

QString LevelDialog::PreviewCaption() const {
  return caption_->text();
}

void LevelDialog::EntryChosen(int row) {
  // A click on the entry just drawn changes nothing; ticking the box alone
  // draws nothing until the next click.
  if (row < 0 || !previewTick_->isChecked() || row == previewedRow_) return;
  previewedRow_ = row;
  const LevelPreview preview = PreviewLevel(row + 1, packFile_);
  preview_->Draw(preview, thumbnails_);
  // The qualifier is needed, since the member PreviewCaption hides the free function of that name.
  caption_->setText(QString::fromStdString(quarzel::PreviewCaption(list_->item(row)->text().toStdString(), preview)));
}

void LevelDialog::Accept() {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  // Row 0 is level 1, and 0 stands for nothing selected; chosen_ is set before accept() tells
  // listeners that the dialog is done.
  chosen_ = static_cast<std::int16_t>(selected.isEmpty() ? 0 : list_->row(selected.front()) + 1);
  accept();
}

}  // namespace quarzel::desktop
