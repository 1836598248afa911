#include "editor/level_canvas.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "desktop/texts.h"
#include "editor/pack_model.h"
#include "editor/tile_palette.h"
#include "world/tile_kind.h"

namespace quarzel::editor {

using desktop::Texts;

namespace {

const QColor kOutsideMap(40, 40, 40);
const QColor kSelectionColour(255, 255, 0);
const QColor kMarkColour(255, 0, 0);
const QColor kErrorFlag(255, 40, 40);
const QColor kWarningFlag(255, 176, 0);
const QColor kCursorColour(255, 255, 255);

CellPos Clipped(CellPos cell, const PackLevel& level) {
  return {std::clamp(cell.x, 0, std::max(0, MapWidth(level) - 1)),
          std::clamp(cell.y, 0, std::max(0, MapHeight(level) - 1))};
}

}  // namespace

QString ToolName(Tool tool) {
  switch (tool) {
    case Tool::Pencil: return Texts::tr("Карандаш");
    case Tool::Line: return Texts::tr("Линия");
    case Tool::Rectangle: return Texts::tr("Рамка");
    case Tool::FilledRectangle: return Texts::tr("Прямоугольник");
    case Tool::Fill: return Texts::tr("Заливка");
    case Tool::Select: return Texts::tr("Выделение");
  }
  return {};
}

LevelCanvas::LevelCanvas(PackModel& model, std::array<QImage, kStripCount> strips, QWidget* parent)
    : QWidget(parent), model_(model), strips_(std::move(strips)) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  connect(&model_, &PackModel::levelChanged, this, [this](int index) {
    if (index == level_) Resize();
  });
}

void LevelCanvas::ShowLevel(int index) {
  level_ = index;
  before_.reset();
  marked_.reset();
  // The selection and the cursor stay where they were, for a block copied
  // from one level to go to the same place in another.
  ClipToMap();
  Resize();
}

void LevelCanvas::ClipToMap() {
  if (level_ < 0 || level_ >= model_.LevelCount()) return;
  const PackLevel& level = model_.Level(level_);
  cursor_ = Clipped(cursor_, level);
  if (pointed_ && !InsideMap(level, *pointed_)) pointed_.reset();
  if (!selection_) return;
  const int left = std::min(selection_->first.x, selection_->second.x);
  const int top = std::min(selection_->first.y, selection_->second.y);
  if (!InsideMap(level, {left, top})) {
    selection_.reset();
    return;
  }
  selection_ = std::pair{Clipped(selection_->first, level), Clipped(selection_->second, level)};
}

void LevelCanvas::SetZoom(int percent) {
  zoom_ = std::clamp(percent, kMinZoom, kMaxZoom);
  Resize();
}

void LevelCanvas::MarkCell(std::optional<CellPos> cell) {
  marked_ = cell;
  update();
}

void LevelCanvas::SetFlags(std::vector<Flag> flags) {
  flags_ = std::move(flags);
  update();
}

void LevelCanvas::Resize() {
  setFixedSize(sizeHint());
  update();
  emit hovered(pointed_);
}

QSize LevelCanvas::sizeHint() const {
  if (level_ < 0 || level_ >= model_.LevelCount()) return {CellPixels(), CellPixels()};
  const PackLevel& level = Shown();
  return {std::max(1, MapWidth(level)) * CellPixels(), std::max(1, MapHeight(level)) * CellPixels()};
}

const PackLevel& LevelCanvas::Shown() const {
  return before_ ? working_ : model_.Level(level_);
}

char LevelCanvas::ShownLetter(CellPos cell) const {
  return LetterAt(Shown(), cell);
}

std::optional<CellPos> LevelCanvas::CellAt(QPoint point) const {
  // Negative points are refused before the division, which truncates towards zero: with 20-pixel
  // cells, x = -5 would otherwise give column 0.
  if (level_ < 0 || point.x() < 0 || point.y() < 0) return std::nullopt;
  const CellPos cell{point.x() / CellPixels(), point.y() / CellPixels()};
  if (!InsideMap(Shown(), cell)) return std::nullopt;
  return cell;
}

QRect LevelCanvas::CellRect(CellPos cell) const {
  return {cell.x * CellPixels(), cell.y * CellPixels(), CellPixels(), CellPixels()};
}

void LevelCanvas::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.fillRect(event->rect(), kOutsideMap);
  if (level_ < 0 || level_ >= model_.LevelCount()) return;
  const PackLevel& level = Shown();
  const int size = CellPixels();
  const QRect area = event->rect();
  const int firstX = area.left() / size, lastX = std::min(MapWidth(level) - 1, area.right() / size);
  const int firstY = area.top() / size, lastY = std::min(MapHeight(level) - 1, area.bottom() / size);
  for (int y = firstY; y <= lastY; ++y) {
    for (int x = firstX; x <= lastX; ++x) {
      const QImage& strip = strips_[static_cast<std::size_t>(StripForTile(TileForLetter(LetterAt(level, {x, y}))))];
      painter.drawImage(CellRect({x, y}), strip, QRect(0, 0, kCellSize, kCellSize));
    }
  }
  for (const Flag& flag : flags_) {
    // A corner triangle leaves the tile itself readable.
    const QRect cell = CellRect(flag.cell);
    const int side = std::max(4, size / 3);
    const QPoint corner[] = {cell.topLeft(), cell.topLeft() + QPoint(side, 0), cell.topLeft() + QPoint(0, side)};
    painter.setPen(Qt::NoPen);
    painter.setBrush(flag.isError ? kErrorFlag : kWarningFlag);
    painter.drawPolygon(corner, 3);
  }
  if (selection_) {
    const QRect box = CellRect(selection_->first).united(CellRect(selection_->second));
    painter.setPen(QPen(kSelectionColour, 2, Qt::DashLine));
    painter.drawRect(box.adjusted(1, 1, -1, -1));
  }
  if (marked_) {
    painter.setPen(QPen(kMarkColour, 3));
    painter.drawRect(CellRect(*marked_).adjusted(1, 1, -2, -2));
  }
  if (hasFocus()) {
    painter.setPen(QPen(kCursorColour, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(CellRect(cursor_).adjusted(0, 0, -1, -1));
  }
}

void LevelCanvas::mousePressEvent(QMouseEvent* event) {
  const std::optional<CellPos> cell = CellAt(event->position().toPoint());
  if (!cell || before_ || (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)) return;
  marked_.reset();
  cursor_ = *cell;
  if (tool_ == Tool::Select) {
    selection_ = std::pair{*cell, *cell};
    start_ = *cell;
    before_ = model_.Level(level_);
    working_ = *before_;
    update();
    return;
  }
  strokeLetter_ = event->button() == Qt::RightButton ? ' ' : letter_;
  before_ = model_.Level(level_);
  working_ = *before_;
  start_ = last_ = *cell;
  if (tool_ == Tool::Fill) {
    for (const CellPos c : FloodCells(working_, *cell)) editor::SetLetter(working_, c, strokeLetter_);
    Commit(ToolName(tool_));
    return;
  }
  Drag(*cell);
}

void LevelCanvas::mouseMoveEvent(QMouseEvent* event) {
  const std::optional<CellPos> cell = CellAt(event->position().toPoint());
  pointed_ = cell;
  emit hovered(cell);
  if (!before_ || !cell) return;
  if (tool_ == Tool::Select) {
    selection_ = std::pair{start_, *cell};
    update();
    return;
  }
  Drag(*cell);
}

void LevelCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (!before_) return;
  // A release outside the map still commits what was painted up to the last cell inside.
  if (const std::optional<CellPos> cell = CellAt(event->position().toPoint()); cell && tool_ != Tool::Select)
    Drag(*cell);
  if (tool_ == Tool::Select) {
    // Selecting changes no letters, so the drag ends without an undo step.
    before_.reset();
    return;
  }
  Commit(ToolName(tool_));
}

void LevelCanvas::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0) {
    event->ignore();  // the scroll area scrolls
    return;
  }
  emit zoomStep(event->angleDelta().y() > 0 ? 1 : -1);
  event->accept();
}

void LevelCanvas::leaveEvent(QEvent* event) {
  pointed_.reset();
  emit hovered(std::nullopt);
  QWidget::leaveEvent(event);
}

void LevelCanvas::keyPressEvent(QKeyEvent* event) {
  CellPos step;
  switch (event->key()) {
    case Qt::Key_Left: step = {-1, 0}; break;
    case Qt::Key_Right: step = {1, 0}; break;
    case Qt::Key_Up: step = {0, -1}; break;
    case Qt::Key_Down: step = {0, 1}; break;
    default: QWidget::keyPressEvent(event); return;
  }
  if (level_ < 0 || level_ >= model_.LevelCount() || event->modifiers() != Qt::NoModifier) {
    QWidget::keyPressEvent(event);
    return;
  }
  update(CellRect(cursor_));
  cursor_ = Clipped({cursor_.x + step.x, cursor_.y + step.y}, Shown());
  update(CellRect(cursor_));
  emit cursorMoved(cursor_);
  emit hovered(cursor_);
}

void LevelCanvas::focusInEvent(QFocusEvent* event) {
  update(CellRect(cursor_));
  QWidget::focusInEvent(event);
}

void LevelCanvas::focusOutEvent(QFocusEvent* event) {
  update(CellRect(cursor_));
  QWidget::focusOutEvent(event);
}

void LevelCanvas::Drag(CellPos to) {
  std::vector<CellPos> cells;
  switch (tool_) {
    case Tool::Pencil: cells = LineCells(last_, to); break;
    case Tool::Line:
      working_ = *before_;
      cells = LineCells(start_, to);
      break;
    case Tool::Rectangle:
    case Tool::FilledRectangle:
      working_ = *before_;
      cells = RectangleCells(start_, to, tool_ == Tool::FilledRectangle);
      break;
    default: return;
  }
  for (const CellPos c : cells) editor::SetLetter(working_, c, strokeLetter_);
  last_ = to;
  update();
  emit hovered(pointed_);
}

void LevelCanvas::Commit(const QString& text) {
  const PackLevel edited = std::move(working_);
  // Closed before EditLevel, because a levelChanged handler calling Shown would otherwise read
  // working_, whose contents have just been moved out.
  before_.reset();
  model_.EditLevel(level_, edited, text);
  update();
}

void LevelCanvas::CopySelection() const {
  if (!selection_ || level_ < 0) return;
  QStringList lines;
  // Latin-1 maps each byte to one character, so Paste gets the same letter bytes back.
  for (const std::string& line : CopyBlock(model_.Level(level_), selection_->first, selection_->second))
    lines << QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
  QApplication::clipboard()->setText(lines.join('\n'));
}

void LevelCanvas::Paste() {
  if (level_ < 0) return;
  LetterBlock block;
  for (const QString& line : QApplication::clipboard()->text().split('\n')) {
    QString row = line;
    row.remove('\r');
    block.push_back(row.toLatin1().toStdString());
  }
  PackLevel edited = model_.Level(level_);
  PasteBlock(edited, block, pointed_.value_or(cursor_));
  if (edited == model_.Level(level_)) return;  // nothing on the clipboard changes the map
  model_.EditLevel(level_, std::move(edited), Texts::tr("Вставка"));
}

}  // namespace quarzel::editor
