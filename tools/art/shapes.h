#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QRgb>
#include <functional>
#include <vector>

namespace quarzel::art {

// A piece of a figure drawn in design units (a 24 x 24 cell): how far a point
// lies outside it (negative inside) and its colour at a point inside.
struct Shape {
  std::function<double(QPointF)> distance;
  std::function<QRgb(QPointF)> colour;
};

// Distance functions of the usual pieces.
double DiscDistance(QPointF p, QPointF centre, double radius);
double CapsuleDistance(QPointF p, QPointF a, QPointF b, double radius);
double BoxDistance(QPointF p, const QRectF& box);
double PolygonDistance(QPointF p, const std::vector<QPointF>& polygon);

// Where the design lands in the image: pixel = origin + design * scale, and
// `mirrored` flips the design about the middle of its 24-unit width.
struct Placement {
  QPointF origin{0, 0};
  double scale = 1;
  bool mirrored = false;
  int samples = 1;  // per pixel and axis; 1 keeps hard pixel edges
};

// Paints the shapes (later ones in front) with a ring of `outline` colour
// `outlineWidth` design units wide around their union.
void PaintShapes(QImage& layer, const std::vector<Shape>& shapes, const Placement& placement, QRgb outline,
                 double outlineWidth);

}  // namespace quarzel::art
