#include "desktop/dialogs/dialog_art.h"

#include <QColor>
#include <QFileInfo>
#include <array>

#include "app/ports.h"
#include "world/level_list.h"
#include "world/text_codec.h"

namespace quarzel {
namespace {

// Stand-in colours of the strips, by code, then the two player strips.
constexpr std::array<QRgb, kStripCount> kStripColours = {
    qRgb(0, 0, 0),       qRgb(139, 90, 43),   qRgb(128, 128, 140), qRgb(170, 60, 40),   qRgb(90, 90, 120),
    qRgb(230, 230, 80),  qRgb(140, 120, 100), qRgb(80, 220, 240),  qRgb(40, 170, 40),   qRgb(240, 140, 20),
    qRgb(220, 60, 200),  qRgb(255, 240, 200), qRgb(70, 70, 90),    qRgb(150, 150, 230), qRgb(200, 110, 80),
    qRgb(200, 110, 80),  qRgb(230, 230, 230), qRgb(230, 230, 230), qRgb(230, 230, 230), qRgb(230, 230, 230),
    qRgb(255, 255, 255), qRgb(255, 255, 255),
};

std::string StripFile(int strip) {
  if (strip == kPlayerLeftStrip) return "sprites/plr0.png";
  if (strip == kPlayerRightStrip) return "sprites/plr1.png";
  const char digits[] = {static_cast<char>('0' + strip / 10), static_cast<char>('0' + strip % 10), '\0'};
  return std::string("sprites/pic") + digits + ".png";
}

}  // namespace

QString AssetPath(const std::filesystem::path& dataFolder, std::string_view relative) {
  const std::filesystem::path beside = dataFolder / relative;
  if (std::filesystem::exists(beside)) return QString::fromStdString(PathToUtf8(beside));
  return QString::fromStdString(PathToUtf8(dataFolder / "assets" / relative));
}

QPixmap DialogArt::Picture(std::string_view relative) const {
  return QPixmap(AssetPath(folder_, relative));
}

QImage DialogArt::Thumbnail(int strip) const {
  const QImage sheet = strip >= 0 && strip < kStripCount ? QImage(AssetPath(folder_, StripFile(strip))) : QImage();
  if (sheet.width() >= kCellSize && sheet.height() >= kCellSize) {
    // Smooth scaling averages the frame, so thin details still tint the cell.
    return sheet.copy(0, 0, kCellSize, kCellSize)
        .scaled(kPreviewCellSize, kPreviewCellSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
  }
  QImage plain(kPreviewCellSize, kPreviewCellSize, QImage::Format_RGB32);
  const bool known = strip >= 0 && strip < kStripCount;
  plain.fill(QColor::fromRgb(known ? kStripColours[static_cast<std::size_t>(strip)] : qRgb(0, 0, 0)));
  return plain;
}

}  // namespace quarzel
