#include "desktop/sprite_canvas.h"

#include <QColor>
#include <QString>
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

SpriteCanvas::SpriteCanvas(std::array<QImage, kStripCount> strips, std::function<void()> refresh)
    : strips_(std::move(strips)), refresh_(std::move(refresh)) {}

void SpriteCanvas::ResetPlayfield(int widthPx, int heightPx) {
  if (playfield_.width() != widthPx || playfield_.height() != heightPx) {
    playfield_ = QImage(std::max(widthPx, 1), std::max(heightPx, 1), QImage::Format_RGB32);
  }
  playfield_.fill(Qt::black);
}

void SpriteCanvas::DrawSprite(int strip, int frame, int x, int y) {
  if (strip < 0 || strip >= kStripCount) return;
  const QImage& source = strips_[static_cast<std::size_t>(strip)];
  const int sx = frame * kCellSize;
  if (sx < 0 || sx + kCellSize > source.width()) return;
  if (x < 0 || y < 0 || x + kCellSize > playfield_.width() || y + kCellSize > playfield_.height()) return;
  constexpr int kPixelBytes = sizeof(QRgb);
  constexpr std::size_t kRowBytes = kCellSize * kPixelBytes;
  // One lookup of each image's first row: every further row lies a line's
  // length on, and a scanLine() per row would cost as much as the copy.
  const uchar* from = source.constScanLine(0) + sx * kPixelBytes;
  uchar* to = playfield_.scanLine(y) + x * kPixelBytes;
  const qsizetype fromStride = source.bytesPerLine();
  const qsizetype toStride = playfield_.bytesPerLine();
  for (int row = 0; row < kCellSize; ++row) {
    std::memcpy(to, from, kRowBytes);
    from += fromStride;
    to += toStride;
  }
}

}  // namespace quarzel::desktop
