/*
 * Describes a cut crystal once, in fractions of a box, and turns it into a rim, facet lines or
 * coloured shapes for whatever box the caller passes. InBox does the scaling for all three, so
 * line drawings and filled gems keep the same proportions. The glint is separate: it writes pixels
 * straight into a layer and so belongs after the shapes are painted.
 */
#include "gem.h"

#include <array>

namespace quarzel::art {
namespace {

constexpr double kTableLeft = 0.28;
constexpr double kTableRight = 0.72;
constexpr double kGirdle = 0.32;        // height of the widest line, from the top
constexpr double kPavilionLeft = 0.38;  // where the lower facets meet the girdle
constexpr double kPavilionRight = 0.62;

struct Facet {
  std::array<QPointF, 4> corners;  // unit coordinates; a triangle repeats its last corner
  QRgb colour;
};

// Neighbouring facets name the same constants for shared corners, so they meet without gaps. Keep
// the table first, since GemShapes takes its rim colour from index 0.
constexpr std::array<Facet, 6> kFacets = {{
    {{{{kTableLeft, 0}, {kTableRight, 0}, {kPavilionRight, kGirdle}, {kPavilionLeft, kGirdle}}}, kGemColours.table},
    {{{{0, kGirdle}, {kTableLeft, 0}, {kPavilionLeft, kGirdle}, {kPavilionLeft, kGirdle}}}, kGemColours.crownLeft},
    {{{{kTableRight, 0}, {1, kGirdle}, {kPavilionRight, kGirdle}, {kPavilionRight, kGirdle}}}, kGemColours.crownRight},
    {{{{0, kGirdle}, {kPavilionLeft, kGirdle}, {0.5, 1}, {0.5, 1}}}, kGemColours.pavilionLeft},
    {{{{kPavilionLeft, kGirdle}, {kPavilionRight, kGirdle}, {0.5, 1}, {0.5, 1}}}, kGemColours.pavilionMiddle},
    {{{{kPavilionRight, kGirdle}, {1, kGirdle}, {0.5, 1}, {0.5, 1}}}, kGemColours.pavilionRight},
}};

// For the box (3, 4, 18, 16), the unit point (0.28, 0) lands on (8.04, 4) and the bottom tip (0.5,
// 1) on (12, 20).
QPointF InBox(const QRectF& box, QPointF unit) {
  return {box.left() + unit.x() * box.width(), box.top() + unit.y() * box.height()};
}

}  // namespace

// The corners run clockwise around the rim; polygon drawing joins them in this order, so swapping
// two would cross the outline.
std::vector<QPointF> GemOutline(const QRectF& box) {
  return {InBox(box, {kTableLeft, 0}), InBox(box, {kTableRight, 0}), InBox(box, {1, kGirdle}), InBox(box, {0.5, 1}),
          InBox(box, {0, kGirdle})};
}

std::vector<QLineF> GemFacetEdges(const QRectF& box) {
  const auto line = [&](QPointF a, QPointF b) { return QLineF(InBox(box, a), InBox(box, b)); };
  return {line({0, kGirdle}, {1, kGirdle}), line({kTableLeft, 0}, {kPavilionLeft, kGirdle}),
          line({kTableRight, 0}, {kPavilionRight, kGirdle}), line({kPavilionLeft, kGirdle}, {0.5, 1}),
          line({kPavilionRight, kGirdle}, {0.5, 1})};
}

std::vector<Shape> GemShapes(const QRectF& box) {
  // The whole rim first, so that points on a shared facet edge are never left out.
  const std::vector<QPointF> rim = GemOutline(box);
  std::vector<Shape> shapes = {
      {[rim](QPointF p) { return PolygonDistance(p, rim); }, [](QPointF) { return kFacets[0].colour; }}};
  for (const Facet& facet : kFacets) {
    std::vector<QPointF> corners;
    for (QPointF unit : facet.corners) corners.push_back(InBox(box, unit));
    // The corners are captured by value because the shape outlives this loop pass.
    shapes.push_back({[corners](QPointF p) { return PolygonDistance(p, corners); },
                      [colour = facet.colour](QPointF) { return colour; }});
  }
  return shapes;
}

void PaintSparkle(QImage& layer, QPoint centre, int arm) {
  constexpr QRgb kCore = qRgb(255, 255, 255);
  constexpr QRgb kNear = qRgb(214, 244, 255);
  constexpr QRgb kFar = qRgb(150, 214, 255);
  const auto put = [&](int x, int y, QRgb colour) {
    // Arms may reach past the layer's border; those pixels are dropped, as setPixel needs valid
    // coordinates.
    if (layer.rect().contains(x, y)) layer.setPixel(x, y, colour);
  };
  for (int step = 1; step <= arm; ++step) {
    const QRgb colour = step == 1 ? kNear : kFar;
    put(centre.x() - step, centre.y(), colour);
    put(centre.x() + step, centre.y(), colour);
    put(centre.x(), centre.y() - step, colour);
    put(centre.x(), centre.y() + step, colour);
  }
  // Long glints also fill the four diagonal neighbours, giving the centre a rounder glow.
  if (arm >= 3) {
    for (int dy : {-1, 1}) {
      for (int dx : {-1, 1}) put(centre.x() + dx, centre.y() + dy, kFar);
    }
  }
  put(centre.x(), centre.y(), kCore);
}

}  // namespace quarzel::art
