#include "desktop/dialogs/dialog_look.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "desktop/zoom.h"

namespace quarzel::desktop {
namespace {

constexpr double kDesignDotsPerInch = 96;
constexpr double kPointsPerInch = 72;
constexpr double kButtonPoints = 14.25;
constexpr double kTitlePoints = 18;

// Points become pixels at 96 dots per inch: 14.25 points give 14.25 * 96 / 72 = 19 pixels, and
// 11.25 give 15.
QFont FontOf(const QStringList& families, double points, bool bold) {
  QFont font;
  font.setFamilies(families);
  // Pixel sizes keep the layouts, given in pixels, whatever the screen's resolution.
  font.setPixelSize(qRound(points * kDesignDotsPerInch / kPointsPerInch));
  font.setBold(bold);
  return font;
}

}  // namespace

QFont GothicFont(double points, bool bold) {
  return FontOf({"URW Gothic", "DejaVu Sans"}, points, bold);
}

QFont SansFont(double points) {
  // The labels are sized for a narrow bitmap face, narrower than DejaVu Sans
  // at the same size; the semi-condensed width keeps the texts within them.
  QFont font = FontOf({"DejaVu Sans"}, points, false);
  font.setStretch(QFont::SemiCondensed);
  return font;
}

QFont CopperplateFont(double points) {
  QFont font = FontOf({"Copperplate Gothic Light", "URW Gothic", "DejaVu Sans"}, points, false);
  font.setCapitalization(QFont::SmallCaps);
  return font;
}

void Recolour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget.palette();
  palette.setColor(role, colour);
  widget.setPalette(palette);
}

ShadowTitle::ShadowTitle(const QString& text, QWidget* parent) : QWidget(parent) {
  setFont(GothicFont(kTitlePoints));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  SetText(text);
}

void ShadowTitle::SetText(const QString& text) {
  text_ = text;
  const QFontMetrics metrics(font());
  textWidth_ = metrics.horizontalAdvance(text_);
  // The extra column makes room for the shadow, which reaches one pixel past the blue text.
  resize(textWidth_ + 1, metrics.height());
  update();
}

void ShadowTitle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int baseline = QFontMetrics(font()).ascent();
  painter.setPen(Qt::black);
  // The shadow goes first so that the blue text covers it; its offset is one designed pixel, so 2
  // widget pixels at zoom 2.
  painter.drawText(ZoomOf(this), baseline, text_);
  painter.setPen(kTitleBlue);
  painter.drawText(0, baseline, text_);
}

DialogButton::DialogButton(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
  setFont(GothicFont(kButtonPoints));
  // A click leaves the keyboard focus where it was, for example on a list, so the arrow keys go on
  // working there.
  setFocusPolicy(Qt::NoFocus);
}

void DialogButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The single-line border, as thick as a designed pixel.
  const int line = ZoomOf(this);
  const QRect r = rect();
  painter.fillRect(r.left(), r.top(), r.width(), line, Qt::black);
  // QRect::bottom() is the last row inside: for a height of 24 and a line of 2 it is 23, so the
  // strip starts at 22 and fills rows 22 and 23.
  painter.fillRect(r.left(), r.bottom() - line + 1, r.width(), line, Qt::black);
  painter.fillRect(r.left(), r.top(), line, r.height(), Qt::black);
  painter.fillRect(r.right() - line + 1, r.top(), line, r.height(), Qt::black);
  painter.setPen(kButtonNavy);
  painter.drawText(rect(), Qt::AlignCenter, text_);
}

void DialogButton::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
}

void DialogButton::mouseReleaseEvent(QMouseEvent* event) {
  // Press and release must both be of the left button and the release must fall inside, so
  // dragging off the button cancels the click.
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) emit clicked();
}

// The dialog keeps a reference to art, which therefore has to outlive it; the background is
// fetched once here rather than at each paint.
GameDialog::GameDialog(QWidget* parent, const DialogArt& art, const QString& caption, QSize size, QColor backing)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      art_(art),
      background_(art.Background()),
      backing_(backing) {
  setWindowTitle(caption);
  setWindowIcon(art.Icon());
  setModal(true);
  setFixedSize(size);
}

ShadowTitle* GameDialog::AddTitle(const QString& text, QPoint topLeft) {
  auto* title = new ShadowTitle(text, this);
  title->setObjectName("lblT1");
  title->move(topLeft);
  return title;
}

void GameDialog::SetUnderline(double left, double right, int y) {
  underlineLeft_ = left;
  underlineRight_ = right;
  underlineY_ = y;
  update();
}

DialogButton* GameDialog::AddButton(const QString& text, const QRect& geometry, const char* name) {
  auto* button = new DialogButton(text, this);
  button->setObjectName(name);
  button->setGeometry(geometry);
  return button;
}

QLabel* GameDialog::AddPicture(const QPixmap& picture, const QRect& geometry, const char* name) {
  auto* label = new QLabel(this);
  label->setObjectName(name);
  label->setGeometry(geometry);
  label->setScaledContents(true);
  label->setPixmap(picture);
  return label;
}

QLabel* GameDialog::AddText(const QString& text, QPoint topLeft, const QFont& font, QColor colour, const char* name) {
  auto* label = new QLabel(text, this);
  label->setObjectName(name);
  // Texts such as the names in the score table are shown as they are, not read as markup.
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  Recolour(*label, QPalette::WindowText, colour);
  label->move(topLeft);
  // The size comes from the text and font, so both are set before; HiscoresDialog aligns its
  // scores by the resulting width.
  label->adjustSize();
  return label;
}

QListWidget* GameDialog::AddList(const QRect& geometry, const QFont& font, const char* name) {
  auto* list = new QListWidget(this);
  list->setObjectName(name);
  list->setGeometry(geometry);
  list->setFont(font);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  // Told outright that no entry is current, the list does not make its first
  // entry current (and mark it) when it takes the focus; the first Down then
  // selects the first entry.
  list->setCurrentIndex(QModelIndex());
  Recolour(*list, QPalette::Base, kListGrey);
  return list;
}

void GameDialog::AddIcon(QPoint topLeft) {
  AddPicture(art_.Icon(), QRect(topLeft, QSize(32, 32)), "Image1");
}

void GameDialog::AddEmblem(const QRect& geometry) {
  AddPicture(art_.Emblem(), geometry, "Image3");
}

void GameDialog::CentreOverGame() {
  // Qt's own placing guesses a frame where there is none and shifts the dialog by it.
  const QWidget* game = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
  const QScreen* screen = game != nullptr ? game->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect available = screen->availableGeometry();
  QRect frame = frameGeometry();
  frame.moveCenter(game != nullptr ? game->frameGeometry().center() : available.center());
  // Kept on the screen while it fits there.
  frame.moveLeft(std::max(available.left(), std::min(frame.left(), available.right() + 1 - frame.width())));
  frame.moveTop(std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - frame.height())));
  move(frame.topLeft());
}

void GameDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  ZoomPainter(painter, *this);
  const QRect designed = DesignedRect(rect(), ZoomOf(this));
  painter.fillRect(designed, backing_);
  if (!background_.isNull()) painter.drawPixmap(designed, background_);
  if (underlineY_ < 0) return;
  painter.setPen(kTitleBlue);
  painter.drawLine(QLineF(underlineLeft_, underlineY_, underlineRight_, underlineY_));
  painter.setPen(Qt::black);
  painter.drawLine(QLineF(underlineLeft_, underlineY_ + 1, underlineRight_, underlineY_ + 1));
}

void GameDialog::showEvent(QShowEvent* event) {
  // A dialog takes the zoom of the window it belongs to.
  const int zoom = ZoomOf(parentWidget());
  if (zoom != ZoomOf(this)) {
    SetWindowZoom(*this, zoom);
    ApplyZoom(*this, zoom);
  }
  CentreOverGame();
  // Keys go to the focused control first; the filter lets the dialog see them before.
  for (QWidget* child : findChildren<QWidget*>()) {
    child->removeEventFilter(this);
    child->installEventFilter(this);
  }
  QDialog::showEvent(event);
}

bool GameDialog::AcceptOnConfirmKey(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (!event.isAutoRepeat()) accept();
      return true;
    default: return false;
  }
}

void GameDialog::keyPressEvent(QKeyEvent* event) {
  // A key declined by KeyPressed keeps QDialog's own handling, such as Escape to reject.
  if (!KeyPressed(*event)) QDialog::keyPressEvent(event);
}

bool GameDialog::eventFilter(QObject* watched, QEvent* event) {
  // Returning true stops the key before the control gets it. A key that KeyPressed declines and
  // the control ignores climbs to the dialog's keyPressEvent, so KeyPressed may see it twice: an
  // override that acts on a key has to return true.
  if (event->type() == QEvent::KeyPress && KeyPressed(*static_cast<QKeyEvent*>(event))) return true;
  return QDialog::eventFilter(watched, event);
}

}  // namespace quarzel::desktop
