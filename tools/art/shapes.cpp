/*
 * Turns shapes given as signed distances, negative inside, into pixels. The distance functions
 * answer for one point in design space. PaintShapes maps each pixel's sample points back into that
 * space, asks every shape for its distance, and takes a shape's colour, the outline or nothing.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>

#include "pixel.h"

namespace quarzel::art {
namespace {

constexpr double kDesignWidth = 24;

}  // namespace

double DiscDistance(QPointF p, QPointF centre, double radius) {
  return std::hypot(p.x() - centre.x(), p.y() - centre.y()) - radius;
}

double CapsuleDistance(QPointF p, QPointF a, QPointF b, double radius) {
  return DistanceToSegment(p, a, b) - radius;
}

double BoxDistance(QPointF p, const QRectF& box) {
  const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
  const double dy = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
  if (dx > 0 || dy > 0) return std::hypot(dx, dy);
  // Inside, the nearest edge decides: 2 units from the left and 5 from the others gives -2.
  return -std::min({p.x() - box.left(), box.right() - p.x(), p.y() - box.top(), box.bottom() - p.y()});
}

double PolygonDistance(QPointF p, const std::vector<QPointF>& polygon) {
  double nearest = 1e9;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    nearest = std::min(nearest, DistanceToSegment(p, polygon[i], polygon[(i + 1) % polygon.size()]));
  }
  return InPolygon(polygon, p) ? -nearest : nearest;
}

void PaintShapes(QImage& layer, const std::vector<Shape>& shapes, const Placement& placement, QRgb outline,
                 double outlineWidth) {
  const int samples = placement.samples;
  for (int y = 0; y < layer.height(); ++y) {
    for (int x = 0; x < layer.width(); ++x) {
      double red = 0, green = 0, blue = 0, hits = 0;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          const QPointF pixel(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples);
          QPointF p = (pixel - placement.origin) / placement.scale;
          // With origin 0 and scale 1, a sample at 0.5 becomes 23.5, so the first column shows the
          // design's last.
          if (placement.mirrored) p.setX(kDesignWidth - p.x());
          const Shape* front = nullptr;
          double nearest = 1e9;
          for (const Shape& shape : shapes) {
            const double d = shape.distance(p);
            nearest = std::min(nearest, d);
            // The loop runs to the end because the last shape holding the point wins.
            if (d < 0) front = &shape;
          }
          // The nearest distance spans all shapes, so the outline rings their union and never
          // shows where they overlap.
          if (front == nullptr && nearest >= outlineWidth) continue;
          const QRgb colour = front != nullptr ? front->colour(p) : outline;
          red += qRed(colour);
          green += qGreen(colour);
          blue += qBlue(colour);
          hits += 1;
        }
      }
      if (hits == 0) continue;
      // Alpha is the share of samples hit, while colour is averaged over the hits alone so that
      // edges do not darken. One hit in 2 x 2 samples gives 63.75, stored as 64.
      const int alpha = static_cast<int>(std::lround(255.0 * hits / (samples * samples)));
      layer.setPixel(x, y,
                     qRgba(static_cast<int>(std::lround(red / hits)), static_cast<int>(std::lround(green / hits)),
                           static_cast<int>(std::lround(blue / hits)), alpha));
    }
  }
}

}  // namespace quarzel::art
