/*
 * Makes opaque canvases and transparent layers, lays layers over canvases and frames into strips,
 * and supplies the colour blend and point geometry that shape painting rests on.
 */
#include "pixel.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace quarzel::art {

QImage NewCanvas(int width, int height, QRgb fill) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(fill);
  return image;
}

QImage NewLayer(int width, int height) {
  // QImage leaves new pixels uninitialised, so this fill is what makes untouched ones transparent.
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

void Composite(QImage& canvas, const QImage& layer, int x, int y) {
  QPainter painter(&canvas);
  painter.drawImage(x, y, layer);
}

QImage JoinFrames(const std::vector<QImage>& frames) {
  QImage strip = NewCanvas(kCell * static_cast<int>(frames.size()), kCell, qRgb(0, 0, 0));
  QPainter painter(&strip);
  for (std::size_t f = 0; f < frames.size(); ++f) painter.drawImage(kCell * static_cast<int>(f), 0, frames[f]);
  return strip;
}

QRgb Mix(QRgb a, QRgb b, double t) {
  // Rounds to the nearest step: 10 to 20 at t = 0.25 gives 12.5, stored as 13. t is not clamped.
  const auto channel = [t](int from, int to) { return static_cast<int>(std::lround(from + (to - from) * t)); };
  return qRgba(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)), channel(qBlue(a), qBlue(b)),
               channel(qAlpha(a), qAlpha(b)));
}

bool InPolygon(const std::vector<QPointF>& polygon, QPointF point) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const QPointF a = polygon[i];
    const QPointF b = polygon[j];
    // Each edge includes one end's y but not the other's, so a vertex level with the point is not
    // counted twice, and the division never meets equal y values.
    if ((a.y() > point.y()) != (b.y() > point.y()) &&
        point.x() < (b.x() - a.x()) * (point.y() - a.y()) / (b.y() - a.y()) + a.x()) {
      inside = !inside;
    }
  }
  return inside;
}

double DistanceToSegment(QPointF point, QPointF a, QPointF b) {
  const QPointF ab = b - a;
  const double lengthSquared = QPointF::dotProduct(ab, ab);
  // Clamping keeps the nearest point on the segment; a zero-length one uses t = 0, the distance to
  // a.
  const double t = lengthSquared > 0 ? std::clamp(QPointF::dotProduct(point - a, ab) / lengthSquared, 0.0, 1.0) : 0.0;
  const QPointF nearest = a + ab * t;
  return std::hypot(point.x() - nearest.x(), point.y() - nearest.y());
}

}  // namespace quarzel::art
