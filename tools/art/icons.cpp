/*
 * Composes the status bar pictures and the game icon from the shared gem and figure shapes. Each
 * picture is painted on layers that are then composited onto a background, black for the status
 * bar and a rounded earth tile for the icon. Only the 16-pixel icon takes another path, reading a
 * character map whose letters stand for the same shared colours.
 */
#include "icons.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

#include "figure.h"
#include "gem.h"
#include "pixel.h"

namespace quarzel::art {
namespace {

constexpr double kIconDesign = 32;  // the icon is laid out on a 32-unit square
constexpr QRgb kTileEarth = qRgb(46, 36, 28);
constexpr QRgb kTileEdge = qRgb(14, 10, 8);

// At 16 pixels the digger and the crystal are set pixel by pixel: scaled down
// from the larger design they would blur into a smudge.
constexpr int kSmallIcon = 16;
// Every row needs 16 characters, because PaintSmallIcon indexes them without a check. Case
// matters: k is the tile's edge, K the digger's outline.
constexpr std::array<const char*, kSmallIcon> kSmallIconPixels = {
    " kkkkkkkkkkkkkk ",  //
    "keeKKKeeeeeeeeek",  //
    "keKLBBKeeeeeeeek",  //
    "keKBBWKeeeeeeeek",  //
    "keKBBBKeeeeeeeek",  //
    "keeKKKeeeoooooek",  //
    "keKRRRKeoctttmok",  //
    "kKBWWWBocctttmmo",  //
    "keKRRRKoppqqqnno",  //
    "keKWWWKeopqqqnok",  //
    "keKPPPKeeopqnoek",  //
    "keKPKPKeeeoqoeek",  //
    "kKPKeKPKeeeoeeek",  //
    "kKPKeKPKeeeeeeek",  //
    "kSSKeKSSKeeeeeek",  //
    " kkkkkkkkkkkkkk ",
};

QRgb SmallIconColour(char key) {
  switch (key) {
    case 'k': return kTileEdge;
    case 'e': return kTileEarth;
    case 'K': return kFigureColours.outline;
    case 'B': return kFigureColours.head;
    case 'L': return kFigureColours.headLight;
    case 'R': return kFigureColours.stripeRed;
    case 'W': return kFigureColours.stripeWhite;
    case 'P': return kFigureColours.trousers;
    case 'S': return kFigureColours.boot;
    case 'o': return kGemOutline;
    case 't': return kGemColours.table;
    case 'c': return kGemColours.crownLeft;
    case 'm': return kGemColours.crownRight;
    case 'p': return kGemColours.pavilionLeft;
    case 'q': return kGemColours.pavilionMiddle;
    case 'n': return kGemColours.pavilionRight;
    // The spaces in the four corners end up here and stay transparent, which rounds the tile.
    default: return qRgba(0, 0, 0, 0);
  }
}

QImage PaintSmallIcon() {
  QImage icon = NewLayer(kSmallIcon, kSmallIcon);
  for (int y = 0; y < kSmallIcon; ++y) {
    for (int x = 0; x < kSmallIcon; ++x)
      icon.setPixel(x, y, SmallIconColour(kSmallIconPixels[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]));
  }
  return icon;
}

}  // namespace

QImage PaintStatusCrystal() {
  QImage layer = NewLayer(kCell, kCell);
  PaintShapes(layer, GemShapes(kCellGemBox), {}, kGemOutline, 1.0);
  PaintSparkle(layer, {9, 6}, 1);
  QImage icon = NewCanvas(kCell, kCell, qRgb(0, 0, 0));
  Composite(icon, layer);
  return icon;
}

QImage PaintStatusPlayer() {
  constexpr int kWidth = 20;
  QImage layer = NewLayer(kWidth, kCell);
  Placement placement;
  // Shifts the 24-unit figure left by (24 - 20) / 2 = 2 pixels, so the narrower picture loses two
  // columns on either side.
  placement.origin = {-(kCell - kWidth) / 2.0, 0};
  PaintFigure(layer, 0, placement);
  QImage icon = NewCanvas(kWidth, kCell, qRgb(0, 0, 0));
  Composite(icon, layer);
  return icon;
}

QImage PaintGameIcon(int size) {
  if (size == kSmallIcon) return PaintSmallIcon();
  // Size 48 gives scale 1.5 and four samples, size 64 gives scale 2 and one sample.
  const double scale = size / kIconDesign;
  // Whole multiples of the design keep hard pixels; other sizes are smoothed.
  const int samples = size % static_cast<int>(kIconDesign) == 0 ? 1 : 4;

  QImage icon = NewLayer(size, size);
  {
    // The inner block ends the painter before the icon is composited onto and returned.
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    // The pen is one design unit wide and centred on the path, so half a unit of inset keeps the
    // whole edge inside the image. At size 64 the inset is 1 and the pen 2 wide.
    const double inset = 0.5 * scale;
    tile.addRoundedRect(QRectF(inset, inset, size - 2 * inset, size - 2 * inset), 5 * scale, 5 * scale);
    painter.setPen(QPen(QColor(kTileEdge), scale));
    painter.setBrush(QColor(kTileEarth));
    painter.drawPath(tile);
  }
  Placement gem;
  gem.scale = scale;
  gem.samples = samples;
  QImage crystal = NewLayer(size, size);
  PaintShapes(crystal, GemShapes(QRectF(14.5, 3, 15, 13)), gem, kGemOutline, 1.0);
  Composite(icon, crystal);
  QImage figure = NewLayer(size, size);
  Placement digger;
  // The origin counts in output pixels, hence the factor: at size 64 the digger moves by (-3, 14).
  digger.origin = QPointF(-1.5, 7) * scale;
  digger.scale = scale;
  digger.samples = samples;
  PaintFigure(figure, 0, digger);
  // Composited after the crystal, so the digger stands in front wherever the two overlap.
  Composite(icon, figure);
  return icon;
}

}  // namespace quarzel::art
