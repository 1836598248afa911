#pragma once

#include <QImage>
#include <QPointF>
#include <QRgb>
#include <vector>

namespace quarzel::art {

inline constexpr int kCell = 24;  // a sprite frame is kCell x kCell pixels

// An opaque canvas (the format the game's sprites are written in).
QImage NewCanvas(int width, int height, QRgb fill);

// A transparent layer to paint an object on before it is laid over a ground.
QImage NewLayer(int width, int height);

// Lays `layer` over `canvas` with its top-left corner at (x, y).
void Composite(QImage& canvas, const QImage& layer, int x = 0, int y = 0);

// Puts frames side by side into one strip, frame f at column kCell * f.
QImage JoinFrames(const std::vector<QImage>& frames);

// Linear blend: t = 0 gives a, t = 1 gives b.
QRgb Mix(QRgb a, QRgb b, double t);

// Even-odd test of a point against a closed polygon.
bool InPolygon(const std::vector<QPointF>& polygon, QPointF point);

// Distance from a point to the segment a-b.
double DistanceToSegment(QPointF point, QPointF a, QPointF b);

}  // namespace quarzel::art
