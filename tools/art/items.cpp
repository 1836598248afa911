// Things that lie on the earth: boulders, crystals, arrows.
#include <array>
#include <cmath>
#include <set>
#include <utility>

#include "../common/prng.h"
#include "gem.h"
#include "ground.h"
#include "pixel.h"
#include "shapes.h"
#include "strips.h"

namespace quarzel::art {
namespace {

constexpr QRgb kRockOutline = qRgb(26, 26, 30);

// Tones of the boulder from its shaded side to its lit side.
constexpr std::array<QRgb, 6> kRockTones = {qRgb(62, 62, 68),    qRgb(88, 88, 96),    qRgb(118, 118, 127),
                                            qRgb(150, 150, 159), qRgb(188, 188, 196), qRgb(226, 226, 232)};

// Where the sparkle sits and how far its arms reach in each crystal frame;
// the last frame rests without one.
struct Glint {
  QPoint centre;
  int arm;
};
constexpr std::array<Glint, 8> kGlintPath = {
    {{{6, 9}, 1}, {{8, 7}, 2}, {{10, 5}, 3}, {{12, 6}, 3}, {{15, 8}, 3}, {{16, 11}, 2}, {{14, 14}, 2}, {{12, 17}, 1}}};

}  // namespace

QImage PaintBoulder() {
  const QPointF centre(11.8, 12.4);
  const auto radius = [](double angle) { return 9.6 + 0.55 * std::sin(3 * angle + 1.0) + 0.3 * std::sin(5 * angle); };
  // A few pits, so the rock is not a ball of glass.
  std::set<std::pair<int, int>> pits;
  tools::Prng random(0xB0D1);
  for (int i = 0; i < 7; ++i) pits.insert({5 + random.Below(14), 5 + random.Below(14)});

  const Shape rock = {[=](QPointF p) {
                        const QPointF d = p - centre;
                        return std::hypot(d.x(), d.y()) - radius(std::atan2(d.y(), d.x()));
                      },
                      [=](QPointF p) {
                        const QPointF d = p - centre;
                        const double r = radius(std::atan2(d.y(), d.x()));
                        const double nx = d.x() / r, ny = d.y() / r;
                        const double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
                        const double lit = std::max(0.0, -0.52 * nx - 0.62 * ny + 0.59 * nz);
                        int tone = std::min(static_cast<int>(lit * 5.6), 5);
                        if (pits.count({static_cast<int>(p.x()), static_cast<int>(p.y())}) != 0)
                          tone = std::max(0, tone - 2);
                        return kRockTones[static_cast<std::size_t>(tone)];
                      }};
  QImage layer = NewLayer(kCell, kCell);
  PaintShapes(layer, {rock}, {}, kRockOutline, 1.0);
  return OnEarth(layer);
}

QImage PaintCrystal(int frame) {
  QImage layer = NewLayer(kCell, kCell);
  PaintShapes(layer, GemShapes(kCellGemBox), {}, kGemOutline, 1.0);
  if (frame < static_cast<int>(kGlintPath.size()))
    PaintSparkle(layer, kGlintPath[static_cast<std::size_t>(frame)].centre,
                 kGlintPath[static_cast<std::size_t>(frame)].arm);
  return OnEarth(layer);
}

QImage PaintArrow(TileKind direction) {
  constexpr QRgb kRim = qRgb(248, 248, 252);
  constexpr QRgb kInside = qRgb(46, 46, 56);
  constexpr QRgb kTrail = qRgb(196, 196, 206);
  constexpr QRgb kEdge = qRgb(8, 8, 12);
  constexpr double kRimWidth = 2.6;
  // One triangle pointing left with speed lines streaming behind it, so it
  // reads as a projectile; the other directions look at it turned about the
  // cell's middle, which maps pixels onto pixels exactly.
  const std::vector<QPointF> triangle = {{2, 12}, {16.5, 3}, {16.5, 21}};
  struct Streak {
    double y, from, to;
  };
  constexpr std::array<Streak, 3> kStreaks = {{{7.5, 19.5, 21.5}, {12, 18.5, 23}, {16.5, 19.5, 21.5}}};
  const auto turned = [direction](QPointF p) {
    switch (direction) {
      case TileKind::ArrowRight: return QPointF(kCell - p.x(), kCell - p.y());
      case TileKind::ArrowUp: return QPointF(p.y(), kCell - p.x());
      case TileKind::ArrowDown: return QPointF(kCell - p.y(), p.x());
      default: return p;
    }
  };
  std::vector<Shape> shapes;
  for (const Streak& streak : kStreaks) {
    shapes.push_back({[=](QPointF p) {
                        return CapsuleDistance(turned(p), {streak.from, streak.y}, {streak.to, streak.y}, 0.7);
                      },
                      [=](QPointF) { return kTrail; }});
  }
  shapes.push_back({[=](QPointF p) { return PolygonDistance(turned(p), triangle); },
                    [=](QPointF p) { return PolygonDistance(turned(p), triangle) > -kRimWidth ? kRim : kInside; }});
  QImage layer = NewLayer(kCell, kCell);
  PaintShapes(layer, shapes, {}, kEdge, 1.0);
  return OnEarth(layer);
}

}  // namespace quarzel::art
