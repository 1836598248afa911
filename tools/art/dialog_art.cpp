/*
 * Paints the dialog artwork: ruled paper with a tinted square, a line drawing of a crystal with a
 * pick, and an upright strip of gems. The paper is set pixel by pixel, with a grain table filled
 * beforehand and added to each finished colour. The emblem consists of QPainter strokes, and the
 * strip lays gem layers over a gradient. The paper's random numbers start from a fixed seed, so
 * reordering the draws changes the picture.
 */
#include "dialog_art.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "../common/prng.h"
#include "gem.h"
#include "pixel.h"

namespace quarzel::art {
namespace {

constexpr QSize kBackgroundSize(580, 455);
constexpr QRgb kPaper = qRgb(206, 213, 224);
constexpr QRgb kRule = qRgb(166, 178, 202);
constexpr int kFirstRule = 34;
constexpr int kRulePitch = 22;
// The square lies under the emblem of the level chooser and the About box.
constexpr QRect kSquare(50, 334, 102, 102);
constexpr QRgb kSquareColour = qRgb(120, 140, 192);
constexpr QRgb kSquareEdge = qRgb(92, 110, 166);

QRgb Shaded(QRgb colour, int delta) {
  return qRgb(std::clamp(qRed(colour) + delta, 0, 255), std::clamp(qGreen(colour) + delta, 0, 255),
              std::clamp(qBlue(colour) + delta, 0, 255));
}

}  // namespace

QImage PaintDialogBackground() {
  tools::Prng random(0xAA9E);
  const int width = kBackgroundSize.width();
  const int height = kBackgroundSize.height();
  // The paper's grain: a faint noise and short horizontal fibres.
  std::vector<int> grain(static_cast<std::size_t>(width * height));
  for (int& g : grain) g = random.Below(7) - 3;
  for (int fibre = 0; fibre < 2600; ++fibre) {
    const int x0 = random.Below(width);
    const int y = random.Below(height);
    const int length = 3 + random.Below(10);
    const int delta = random.Uniform() < 0.5 ? -5 : 5;
    // Stopping at the width keeps a fibre from wrapping into the next row, or past the table's end
    // in the last one. Crossing fibres add up.
    for (int x = x0; x < std::min(width, x0 + length); ++x) grain[static_cast<std::size_t>(y * width + x)] += delta;
  }
  QImage paper = NewCanvas(width, height, kPaper);
  for (int y = 0; y < height; ++y) {
    // Rules fall on rows 34, 56, 78 and so on. The first test is needed because row 12 also gives
    // remainder 0 (-22 % 22).
    const bool ruled = y >= kFirstRule && (y - kFirstRule) % kRulePitch == 0;
    for (int x = 0; x < width; ++x) {
      QRgb colour = ruled ? kRule : kPaper;
      if (kSquare.contains(x, y)) {
        const bool edge = x == kSquare.left() || x == kSquare.right() || y == kSquare.top() || y == kSquare.bottom();
        // A 12% share of the paper colour lets the rules show faintly through the square.
        colour = edge ? kSquareEdge : Mix(kSquareColour, colour, 0.12);
      }
      paper.setPixel(x, y, Shaded(colour, grain[static_cast<std::size_t>(y * width + x)]));
    }
  }
  return paper;
}

QImage PaintEmblem() {
  constexpr QSize kSize(45, 35);
  QImage emblem = NewCanvas(kSize.width(), kSize.height(), qRgb(0, 0, 0));
  QPainter painter(&emblem);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(0.5, 0.5);  // lines on pixel centres stay one pixel wide
  const QRectF box(4, 6, 24, 22);
  painter.setPen(QPen(QColor(40, 96, 255), 1));
  const std::vector<QPointF> rim = GemOutline(box);
  // No brush is set, so only the rim is stroked and the inside stays black.
  painter.drawPolygon(rim.data(), static_cast<int>(rim.size()));
  painter.setPen(QPen(QColor(24, 60, 200), 1));
  for (const QLineF& edge : GemFacetEdges(box)) painter.drawLine(edge);
  // A pick leaning against the crystal: the digger's tool.
  painter.setPen(QPen(QColor(80, 130, 255), 1));
  painter.drawLine(QPointF(31, 31), QPointF(38, 6));
  QPainterPath head;
  head.moveTo(30, 9);
  // The control point lies off the curve, which passes (37.5, 5.75) halfway, right where the shaft
  // ends at (38, 6).
  head.quadTo(38, 1, 44, 12);
  painter.drawPath(head);
  // Rays of a glint on the crystal's upper left.
  painter.setPen(QPen(QColor(150, 190, 255), 1));
  painter.drawLine(QPointF(9, 1), QPointF(9, 7));
  painter.drawLine(QPointF(6, 4), QPointF(12, 4));
  return emblem;
}

QImage PaintDecoration() {
  constexpr QSize kSize(28, 180);
  constexpr int kGems = 5;
  constexpr int kPitch = 36;
  QImage strip = NewCanvas(kSize.width(), kSize.height(), qRgb(0, 0, 0));
  for (int y = 0; y < kSize.height(); ++y) {
    // A deep blue that darkens downwards, edged by two thin blue lines.
    const QRgb ground = Mix(qRgb(10, 16, 70), qRgb(0, 0, 22), static_cast<double>(y) / kSize.height());
    for (int x = 0; x < kSize.width(); ++x) {
      const bool edge = x == 1 || x == kSize.width() - 2;
      strip.setPixel(x, y, edge ? qRgb(40, 90, 230) : ground);
    }
  }
  // Five gems at a pitch of 36 fill the height of 180 exactly; change these three numbers
  // together.
  for (int i = 0; i < kGems; ++i) {
    QImage layer = NewLayer(kSize.width(), kPitch);
    PaintShapes(layer, GemShapes(QRectF(6, 10, 16, 14)), {}, kGemOutline, 1.0);
    // Position and arm vary with i, so no two gems glint alike: gem 0 at (10, 12) with arm 1, gem
    // 1 at (17, 13) with arm 2.
    PaintSparkle(layer, {10 + (i % 2) * 7, 12 + (i % 3)}, 1 + i % 2);
    Composite(strip, layer, 0, i * kPitch);
  }
  return strip;
}

}  // namespace quarzel::art
