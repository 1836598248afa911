// The living and moving things: amoeba, crawler and butterfly, explosions.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "../common/prng.h"
#include "ground.h"
#include "pixel.h"
#include "strips.h"

namespace quarzel::art {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

// A plane wave across the cell; whole wave numbers keep the pattern periodic
// over 24 pixels (amoeba cells join) and whole drifts over the loop of frames.
struct Wave {
  int kx, ky;
  double amplitude, phase;
  int drift;  // whole turns per animation loop
};

constexpr std::array<Wave, 5> kAmoebaWaves = {{
    {1, 2, 1.0, 0.3, 1},
    {2, -1, 0.9, 1.7, -1},
    {3, 1, 0.55, 4.1, 1},
    {-1, 3, 0.5, 2.6, -1},
    {2, 2, 0.35, 5.3, 2},
}};

struct EnemyLook {
  std::array<QRgb, 4> rings;  // bright to dark, then the gap colour
  QRgb core;
};

constexpr EnemyLook kCrawlerLook = {{qRgb(255, 92, 64), qRgb(206, 30, 26), qRgb(112, 8, 8), qRgb(30, 0, 0)},
                                    qRgb(255, 220, 140)};
constexpr EnemyLook kButterflyLook = {{qRgb(110, 180, 255), qRgb(36, 96, 232), qRgb(14, 30, 128), qRgb(0, 0, 30)},
                                      qRgb(220, 240, 255)};

// The half width of the squares in each frame: the creature swells and shrinks.
constexpr std::array<int, 4> kEnemyExtent = {9, 10, 11, 10};

// The puff is a cluster of round blobs that shrinks frame by frame.
struct Blob {
  double x, y, radius;
};
constexpr std::array<Blob, 5> kPuff = {{{12, 12, 10.5}, {8, 8.5, 7}, {16.5, 9.5, 6.5}, {9, 16, 6}, {15.5, 15.5, 6.5}}};
constexpr std::array<double, 4> kPuffScale = {1.0, 0.74, 0.46, 0.16};
constexpr std::array<int, 4> kEmbers = {0, 6, 5, 4};

}  // namespace

QImage PaintAmoeba(int frame, int frameCount) {
  constexpr std::array<QRgb, 5> kTones = {qRgb(14, 62, 18), qRgb(30, 108, 30), qRgb(48, 146, 40), qRgb(92, 188, 62),
                                          qRgb(168, 230, 112)};
  QImage tile = NewCanvas(kCell, kCell, kTones[0]);
  double total = 0;
  for (const Wave& wave : kAmoebaWaves) total += wave.amplitude;
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      double value = 0;
      for (const Wave& wave : kAmoebaWaves) {
        const double along = (wave.kx * (x + 0.5) + wave.ky * (y + 0.5)) / kCell;
        value += wave.amplitude *
                 std::sin(kTau * (along + static_cast<double>(wave.drift * frame) / frameCount) + wave.phase);
      }
      const double level = (value / total + 1) / 2;  // 0..1
      const int tone = std::clamp(static_cast<int>(level * 1.3 * kTones.size() - 0.9), 0, 4);
      tile.setPixel(x, y, kTones[tone]);
    }
  }
  return tile;
}

QImage PaintEnemy(TileKind kind, int frame) {
  const EnemyLook& look = kind == TileKind::Crawler ? kCrawlerLook : kButterflyLook;
  QImage tile = EarthTile().copy();
  const int extent = kEnemyExtent[frame];
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      // Square rings around the middle; the colours run outwards frame by frame.
      const int ring = static_cast<int>(std::max(std::abs(x + 0.5 - kCell / 2.0), std::abs(y + 0.5 - kCell / 2.0)));
      if (ring > extent) continue;
      if (ring == 0) {
        tile.setPixel(x, y, look.core);
      } else if (ring == extent) {
        tile.setPixel(x, y, look.rings[2]);
      } else {
        tile.setPixel(x, y, look.rings[(ring + 4 - frame) % 4]);
      }
    }
  }
  return tile;
}

QImage PaintExplosion(int frame) {
  constexpr std::array<QRgb, 5> kFlame = {qRgb(176, 46, 8), qRgb(236, 104, 18), qRgb(255, 160, 40), qRgb(255, 214, 96),
                                          qRgb(255, 248, 206)};
  tools::Prng random(0xE4B0 + frame);
  QImage tile = EarthTile().copy();
  const double scale = kPuffScale[frame];
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      double heat = -1;
      for (const Blob& blob : kPuff) {
        const double d = std::hypot(x + 0.5 - blob.x, y + 0.5 - blob.y);
        heat = std::max(heat, 1 - d / (blob.radius * scale));
      }
      heat += random.Range(-0.09, 0.09);  // a ragged edge
      if (heat <= 0) continue;
      tile.setPixel(x, y, kFlame[std::min(static_cast<int>(heat * 6), 4)]);
    }
  }
  for (int i = 0; i < kEmbers[frame]; ++i) {
    tile.setPixel(2 + random.Below(kCell - 4), 2 + random.Below(kCell - 4), kFlame[random.Below(3)]);
  }
  return tile;
}

}  // namespace quarzel::art
