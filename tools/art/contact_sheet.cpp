/*
 * Composes one image from the catalogue: a small cave at the top, then one labelled row per
 * picture. ContactSheet first indexes the pictures by path so that CavePatch can fetch the strips
 * it needs. It then measures the whole sheet before painting, so the measuring and drawing steps
 * must use the same zooms and gaps.
 */
#include "contact_sheet.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <map>

#include "core/artwork.h"
#include "pixel.h"
#include "world/tile_kind.h"

namespace quarzel::art {
namespace {

constexpr int kZoom = 4;
constexpr int kPatchZoom = 3;
constexpr int kMargin = 16;
constexpr int kLabelWidth = 230;
constexpr int kGap = 12;

constexpr int kLargePicture = 64;  // larger pictures than this are shown at their own size

// A corner of a cave in level letters, to judge seams between neighbours.
constexpr std::array<const char*, 7> kPatch = {
    "##############",  //
    "#...o7..wwww.#",  //
    "#.oo..x.w  m.#",  //
    "#..* .xxw%  e#",  //
    "#<>^v..7o ! .#",  //
    "#....===| .. #",  //
    "##############",
};

// Strips are enlarged however wide they are. Otherwise both sides must fit the limit: a 64 x 64
// icon is drawn at 4, a 128 x 128 one at 1.
int ZoomFor(const Picture& picture) {
  const bool small = picture.image.width() <= kLargePicture && picture.image.height() <= kLargePicture;
  return small || picture.path.startsWith("sprites/") ? kZoom : 1;
}

// Draws the first frame of each cell's strip. The first row sets the column count, so all rows
// need its length. A strip missing from the map makes at() throw.
QImage CavePatch(const std::map<QString, QImage>& byPath) {
  const int columns = static_cast<int>(std::char_traits<char>::length(kPatch[0]));
  QImage patch = NewCanvas(columns * kCell, static_cast<int>(kPatch.size()) * kCell, qRgb(0, 0, 0));
  QPainter painter(&patch);
  for (int row = 0; row < static_cast<int>(kPatch.size()); ++row) {
    for (int column = 0; column < columns; ++column) {
      const TileKind kind = TileForExactLetter(kPatch[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
      // The player has no strip under his tile code, so the right-facing one stands in.
      const int strip = kind == TileKind::Player ? kPlayerRightStrip : Code(kind);
      const QString path = QString::fromStdString("sprites/" + SpriteFileName(strip));
      painter.drawImage(QPoint(column * kCell, row * kCell), byPath.at(path), QRect(0, 0, kCell, kCell));
    }
  }
  return patch;
}

}  // namespace

QImage ContactSheet(const std::vector<Picture>& pictures) {
  std::map<QString, QImage> byPath;
  for (const Picture& picture : pictures) byPath[picture.path] = picture.image;
  const QImage patch = CavePatch(byPath);

  int height = kMargin + patch.height() * kPatchZoom + kGap;
  // A row takes at least 20 pixels plus the gap, so a picture 8 pixels high after zooming adds 32.
  // The advance at the end of the drawing loop must match this, or the last rows would miss the
  // sheet.
  for (const Picture& picture : pictures) height += std::max(picture.image.height() * ZoomFor(picture), 20) + kGap;
  int width = patch.width() * kPatchZoom;
  for (const Picture& picture : pictures) width = std::max(width, picture.image.width() * ZoomFor(picture));
  QImage sheet = NewCanvas(kMargin + kLabelWidth + width + kMargin, height, qRgb(52, 52, 60));
  QPainter painter(&sheet);
  painter.setFont(QFont("DejaVu Sans", 10));
  painter.setPen(QColor(230, 230, 230));

  int y = kMargin;
  const int left = kMargin + kLabelWidth;
  painter.drawText(QRect(kMargin, y, kLabelWidth - 8, 40), Qt::TextWordWrap, "Cave patch (first frames)");
  painter.drawImage(QRect(left, y, patch.width() * kPatchZoom, patch.height() * kPatchZoom), patch);
  y += patch.height() * kPatchZoom + kGap;

  for (const Picture& picture : pictures) {
    const int zoom = ZoomFor(picture);
    const QSize size = picture.image.size() * zoom;
    painter.drawText(QRect(kMargin, y, kLabelWidth - 8, 60), Qt::TextWordWrap,
                     QStringLiteral("%1\n%2 (%3 x %4)")
                         .arg(picture.path, picture.label)
                         .arg(picture.image.width())
                         .arg(picture.image.height()));
    painter.drawImage(QRect(QPoint(left, y), size), picture.image);
    // Marks between frames of a strip.
    if (picture.path.startsWith("sprites/")) {
      // Saving the painter's state keeps the yellow pen from colouring the next label.
      painter.save();
      painter.setPen(QColor(255, 255, 0));
      // Starts one cell in and stops before the right edge, so a strip of four frames gets three
      // marks. They end one pixel above the picture, inside the gap.
      for (int x = kCell; x < picture.image.width(); x += kCell) {
        painter.drawLine(left + x * zoom, y - 4, left + x * zoom, y - 1);
      }
      painter.restore();
    }
    y += std::max(size.height(), 20) + kGap;
  }
  return sheet;
}

}  // namespace quarzel::art
