#include "desktop/dialogs/text_dialogs.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <limits>

#include "desktop/texts.h"

namespace quarzel::desktop {
namespace {

// 50 units of 1/1440 inch at 96 dots per inch.
constexpr double kUnderlineOverhang = 10.0 / 3.0;
constexpr int kTitleMargin = 4;
constexpr double kTextPoints = 12;
constexpr double kEditPoints = 14.25;

}  // namespace

TextDialog::TextDialog(QWidget* parent, const DialogArt& art, const Layout& layout)
    : GameDialog(parent, art, layout.caption, layout.size), titleCentre_(layout.titleCentre) {
  AddIcon(layout.icon);
  title_ = AddTitle("", {layout.titleCentre, layout.titleTop});
  // Both ends are the same point because the title is still empty; SetTitle() gives the line its
  // real ends.
  SetUnderline(layout.titleCentre, layout.titleCentre, layout.underlineY);
  text_ = AddText("", layout.text.topLeft(), SansFont(kTextPoints), Qt::black, "lblText");
  text_->setWordWrap(true);
  text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  text_->setFixedSize(layout.text.size());
  AddEmblem({44, 236, 45, 35});
}

void TextDialog::SetTitle(const QString& title) {
  title_->SetText(title);
  // Centred on the layout's title centre, kept inside the window while it fits.
  int left = titleCentre_ - title_->width() / 2;
  // In a window 361 wide with centre 224, a title 300 wide would start at 74 and is pulled back to
  // 57. One 400 wide cannot fit, so it starts at the margin, 4, and runs over on the right.
  left = std::max(kTitleMargin, std::min(left, width() - kTitleMargin - title_->width()));
  title_->move(left, title_->y());
  SetUnderline(title_->TextLeft() - kUnderlineOverhang, title_->TextRight() + kUnderlineOverhang, UnderlineY());
}

void TextDialog::SetText(const QString& text) {
  QString lines = text;
  lines.replace("\r\n", "\n");
  text_->setText(lines);
}

MessageDialog::MessageDialog(QWidget* parent, const DialogArt& art)
    : TextDialog(parent, art, {Texts::tr("Сообщение"), {361, 295}, {44, 16}, 224, 8, 35, {112, 60, 237, 145}}) {
  setObjectName("frmMsgBox");
  connect(AddButton(Texts::tr("OK"), {116, 236, 230, 24}, "cmdOK"), &DialogButton::clicked, this, &QDialog::accept);
}

bool MessageDialog::KeyPressed(QKeyEvent& event) {
  // A key held down since before the box opened repeats; only a new press closes it.
  if (event.isAutoRepeat()) return true;
  accept();
  return true;
}

InputDialog::InputDialog(QWidget* parent, const DialogArt& art)
    : TextDialog(parent, art, {Texts::tr("Ввод"), {361, 296}, {48, 16}, 236, 8, 35, {112, 60, 237, 85}}) {
  setObjectName("frmInputBox");
  edit_ = new QLineEdit(this);
  edit_->setObjectName("Text1");
  edit_->setGeometry(112, 176, 237, 24);
  edit_->setFont(GothicFont(kEditPoints));
  edit_->setMaxLength(std::numeric_limits<int>::max());
  Recolour(*edit_, QPalette::Base, kListGrey);
  Recolour(*edit_, QPalette::Text, kDarkBlue);
  connect(AddButton(Texts::tr("OK"), {116, 236, 230, 24}, "cmdOK"), &DialogButton::clicked, this, &InputDialog::Ok);
}

bool InputDialog::KeyPressed(QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: Ok(); return true;
    case Qt::Key_Escape:
      // Clearing first makes Ok() store a present but empty string, which callers can tell from
      // the nullopt left when the window is just closed.
      edit_->clear();
      Ok();
      return true;
    default: return false;
  }
}

void InputDialog::showEvent(QShowEvent* event) {
  TextDialog::showEvent(event);
  edit_->setFocus();
}

void InputDialog::Ok() {
  entered_ = edit_->text();
  accept();
}

}  // namespace quarzel::desktop
