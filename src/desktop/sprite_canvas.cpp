#include "desktop/sprite_canvas.h"

#include <QColor>
#include <QString>
#include <algorithm>
#include <cstring>

#include "core/artwork.h"
#include "desktop/asset_path.h"
#include "desktop/dialogs/dialog_art.h"
#include "world/tile_kind.h"

namespace quarzel::desktop {
namespace {

QString StripFileName(int strip) {
  return QString::fromStdString(SpriteFileName(strip));
}

QImage PlainStrip(int strip) {
  QImage image(kCellSize * StripFrameCount(strip), kCellSize, QImage::Format_RGB32);
  image.fill(QColor::fromHsv((strip * 37) % 360, 160, 160));
  return image;
}

}  // namespace

std::array<QImage, kStripCount> LoadSpriteStrips(const std::filesystem::path& dataFolder) {
  std::array<QImage, kStripCount> strips;
  for (int i = 0; i < kStripCount; ++i) {
    QImage image = LoadAssetImage(dataFolder, "sprites/" + StripFileName(i).toStdString());
    const bool fits = !image.isNull() && image.height() >= kCellSize && image.width() >= kCellSize * StripFrameCount(i);
    strips[static_cast<std::size_t>(i)] = fits ? image.convertToFormat(QImage::Format_RGB32) : PlainStrip(i);
  }
  return strips;
}

namespace {

// The cells the pixels keep across and down: every cell the viewport can show
// at any offset, and the margins.
QSize KeptCells(ViewportSize viewport) {
  const auto kept = [](int outer) {
    return (outer - 2 * kViewportFrame + kCellSize - 1) / kCellSize + 1 + 2 * SpriteCanvas::kMarginCells;
  };
  return {kept(viewport.width), kept(viewport.height)};
}

QSize Inner(ViewportSize viewport) {
  return {viewport.width - 2 * kViewportFrame, viewport.height - 2 * kViewportFrame};
}

constexpr int kPixelBytes = sizeof(QRgb);
constexpr std::size_t kCellRowBytes = kCellSize * kPixelBytes;
constexpr QRgb kBlack = 0xFF000000u;

// The place of a cell of `window` in flags kept row by row for the window.
std::size_t IndexIn(const QRect& window, int column, int row) {
  return static_cast<std::size_t>((row - window.top()) * window.width() + column - window.left());
}

int CellsFor(int pixels) {
  return std::max(1, (pixels + kCellSize - 1) / kCellSize);
}

}  // namespace

SpriteCanvas::SpriteCanvas(std::array<QImage, kStripCount> strips, std::function<void(const QRegion&)> refresh)
    : strips_(std::move(strips)), refresh_(std::move(refresh)), keptCells_(KeptCells(viewport_)) {}

void SpriteCanvas::ResetPlayfield(int widthPx, int heightPx) {
  columns_ = CellsFor(widthPx);
  rows_ = CellsFor(heightPx);
  cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), DrawnSprite{});
  windowCells_ = QRect(0, 0, std::min(columns_, keptCells_.width()), std::min(rows_, keptCells_.height()));
  const QSize size = windowCells_.size() * kCellSize;
  if (pixels_.size() != size) {
    pixels_ = QImage(size, QImage::Format_RGB32);
    spare_ = QImage(size, QImage::Format_RGB32);
  }
  pixels_.fill(Qt::black);
  // Black is what an empty cell shows. Until the view is known, every cell
  // kept counts as in view.
  painted_.assign(static_cast<std::size_t>(windowCells_.width() * windowCells_.height()), true);
  visibleCells_ = windowCells_;
  MarkAllChanged();
}

void SpriteCanvas::MarkAllChanged() {
  changed_.assign(static_cast<std::size_t>(windowCells_.width() * windowCells_.height()), true);
  anyChanged_ = true;
}

void SpriteCanvas::DrawSprite(int strip, int frame, int x, int y) {
  if (strip < 0 || strip >= kStripCount || frame < 0 || frame >= kNothing) return;
  const int sx = frame * kCellSize;
  if (sx + kCellSize > strips_[static_cast<std::size_t>(strip)].width()) return;
  // The game draws whole cells.
  if (x < 0 || y < 0 || x % kCellSize != 0 || y % kCellSize != 0) return;
  const int column = x / kCellSize;
  const int row = y / kCellSize;
  if (column >= columns_ || row >= rows_) return;
  const DrawnSprite drawn{static_cast<std::uint8_t>(strip), static_cast<std::uint8_t>(frame)};
  DrawnSprite& cell = Cell(column, row);
  if (cell == drawn) return;
  cell = drawn;
  if (!windowCells_.contains(column, row)) return;
  if (!visibleCells_.contains(column, row)) {
    Painted(column, row) = false;  // copied when it comes into view
    return;
  }
  Paint(column, row);
  changed_[IndexIn(windowCells_, column, row)] = true;
  anyChanged_ = true;
}

void SpriteCanvas::Refresh() {
  if (!anyChanged_) return;
  // One rectangle for each run of changed cells in a row: animated cells lie
  // scattered, and their bounds would repaint most of the view.
  runs_.clear();
  const int width = windowCells_.width();
  for (int row = 0; row < windowCells_.height(); ++row) {
    const auto first = changed_.begin() + row * width;
    for (int column = 0; column < width;) {
      if (!first[column]) {
        ++column;
        continue;
      }
      const int start = column;
      while (column < width && first[column]) ++column;
      runs_.push_back(
          QRect((windowCells_.topLeft() + QPoint(start, row)) * kCellSize, QSize(column - start, 1) * kCellSize));
    }
  }
  std::fill(changed_.begin(), changed_.end(), false);
  anyChanged_ = false;
  // The runs come row by row and left to right, none overlapping: the order
  // a region keeps, so it takes them as they are, without a merge for each.
  QRegion region;
  region.setRects(runs_.data(), static_cast<int>(runs_.size()));
  refresh_(region);
}

QPoint SpriteCanvas::WindowStart(const PlayfieldView& view) const {
  const int column = std::max(0, -view.left) / kCellSize - kMarginCells;
  const int row = std::max(0, -view.top) / kCellSize - kMarginCells;
  return {std::clamp(column, 0, columns_ - windowCells_.width()), std::clamp(row, 0, rows_ - windowCells_.height())};
}

QRect SpriteCanvas::VisibleCells(const PlayfieldView& view) const {
  const QRect shown =
      QRect(QPoint(-view.left, -view.top), Inner(viewport_)) & QRect(0, 0, columns_ * kCellSize, rows_ * kCellSize);
  if (shown.isEmpty()) return {};
  return QRect(QPoint(shown.left() / kCellSize, shown.top() / kCellSize),
               QPoint(shown.right() / kCellSize, shown.bottom() / kCellSize)) &
         windowCells_;
}

void SpriteCanvas::ResizeWindow(ViewportSize viewport) {
  viewport_ = viewport;
  keptCells_ = KeptCells(viewport);
  if (cells_.empty()) return;
  windowCells_.setSize(QSize(std::min(columns_, keptCells_.width()), std::min(rows_, keptCells_.height())));
  windowCells_.moveTopLeft(QPoint(std::min(windowCells_.left(), columns_ - windowCells_.width()),
                                  std::min(windowCells_.top(), rows_ - windowCells_.height())));
  const QSize size = windowCells_.size() * kCellSize;
  pixels_ = QImage(size, QImage::Format_RGB32);
  spare_ = QImage(size, QImage::Format_RGB32);
  painted_.assign(static_cast<std::size_t>(windowCells_.width() * windowCells_.height()), false);
  visibleCells_ = QRect();
  MarkAllChanged();
}

void SpriteCanvas::Follow(const PlayfieldView& view, ViewportSize viewport) {
  if (viewport != viewport_) ResizeWindow(viewport);
  if (cells_.empty()) return;
  const QPoint start = WindowStart(view);
  const bool moved = start != windowCells_.topLeft();
  if (moved) {
    const QRect old = windowCells_;
    const QRect next(start, old.size());
    // The pixels of the cells both windows hold move to their new place; the
    // cells new to the window are copied when they come into view.
    const QRect kept = old & next;
    sparePainted_.assign(painted_.size(), false);
    if (!kept.isEmpty()) {
      const std::size_t bytes = static_cast<std::size_t>(kept.width()) * kCellRowBytes;
      const int fromX = (kept.left() - old.left()) * kCellSize * kPixelBytes;
      const int toX = (kept.left() - next.left()) * kCellSize * kPixelBytes;
      for (int line = 0; line < kept.height() * kCellSize; ++line) {
        const int fromLine = (kept.top() - old.top()) * kCellSize + line;
        const int toLine = (kept.top() - next.top()) * kCellSize + line;
        std::memcpy(spare_.scanLine(toLine) + toX, pixels_.constScanLine(fromLine) + fromX, bytes);
      }
      for (int row = kept.top(); row <= kept.bottom(); ++row) {
        for (int column = kept.left(); column <= kept.right(); ++column) {
          sparePainted_[IndexIn(next, column, row)] = Painted(column, row);
        }
      }
    }
    pixels_.swap(spare_);
    painted_.swap(sparePainted_);
    windowCells_ = next;
    // The view moved: all of it is shown anew.
    MarkAllChanged();
  }
  const QRect visible = VisibleCells(view);
  if (!moved && visible == visibleCells_) return;
  visibleCells_ = visible;
  for (int row = visible.top(); row <= visible.bottom(); ++row) {
    for (int column = visible.left(); column <= visible.right(); ++column) {
      if (!Painted(column, row)) Paint(column, row);
    }
  }
}

std::vector<bool>::reference SpriteCanvas::Painted(int column, int row) {
  return painted_[IndexIn(windowCells_, column, row)];
}

void SpriteCanvas::Paint(int column, int row) {
  ++spritesCopied_;
  Painted(column, row) = true;
  const DrawnSprite& sprite = Cell(column, row);
  uchar* to = pixels_.scanLine((row - windowCells_.top()) * kCellSize) +
              (column - windowCells_.left()) * kCellSize * kPixelBytes;
  const qsizetype toStride = pixels_.bytesPerLine();
  if (sprite.strip == kNothing) {
    for (int line = 0; line < kCellSize; ++line, to += toStride) {
      std::fill_n(reinterpret_cast<QRgb*>(to), kCellSize, kBlack);
    }
    return;
  }
  // One lookup of each image's first row: every further row lies a line's
  // length on, and a scanLine() per row would cost as much as the copy.
  const QImage& source = strips_[sprite.strip];
  const uchar* from = source.constScanLine(0) + sprite.frame * kCellSize * kPixelBytes;
  const qsizetype fromStride = source.bytesPerLine();
  for (int line = 0; line < kCellSize; ++line, from += fromStride, to += toStride) {
    std::memcpy(to, from, kCellRowBytes);
  }
}

}  // namespace quarzel::desktop
