#pragma once

#include <QImage>
#include <QLineF>
#include <QRectF>
#include <vector>

#include "shapes.h"

namespace quarzel::art {

inline constexpr QRgb kGemOutline = qRgb(8, 20, 84);

// The facets' colours, lit from the upper left.
struct GemColours {
  QRgb table, crownLeft, crownRight, pavilionLeft, pavilionMiddle, pavilionRight;
};
inline constexpr GemColours kGemColours = {qRgb(176, 224, 255), qRgb(112, 182, 255), qRgb(58, 128, 240),
                                           qRgb(38, 92, 214),   qRgb(84, 152, 250),  qRgb(20, 52, 164)};

// Where the crystal sits in a 24 x 24 cell, its rim one pixel outside.
inline constexpr QRectF kCellGemBox(3, 4, 18, 16);

// The crystal's rim in the coordinates of the box it fills: the table's
// corners, the girdle's ends and the point at the bottom.
std::vector<QPointF> GemOutline(const QRectF& box);

// The lines between the facets (the rim excluded), for line drawings.
std::vector<QLineF> GemFacetEdges(const QRectF& box);

// The facets of a blue cut crystal filling `box`, lit from the upper left.
std::vector<Shape> GemShapes(const QRectF& box);

// A four-pointed glint centred on a pixel; arm 0 is a single bright pixel.
void PaintSparkle(QImage& layer, QPoint centre, int arm);

}  // namespace quarzel::art
