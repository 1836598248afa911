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

// The blast's heat is a sum of plane waves with whole wave numbers, so it is
// periodic over the cell: nine cells of one frame side by side join into one
// ragged fire instead of a grid of puffs. Each frame burns at a lower base
// heat, so holes of earth open up and grow until only embers are left.
constexpr std::array<Wave, 4> kBlastWaves = {{
    {1, 1, 1.0, 0.4, 0},
    {2, -1, 0.8, 2.1, 0},
    {-1, 3, 0.55, 4.4, 0},
    {3, 2, 0.4, 1.2, 0},
}};
constexpr std::array<double, 4> kBlastHeat = {0.7, 0.36, 0.02, -0.5};
constexpr std::array<int, 4> kEmbers = {0, 4, 7, 5};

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
      tile.setPixel(x, y, kTones[static_cast<std::size_t>(tone)]);
    }
  }
  return tile;
}

QImage PaintEnemy(TileKind kind, int frame) {
  const EnemyLook& look = kind == TileKind::Crawler ? kCrawlerLook : kButterflyLook;
  QImage tile = EarthTile().copy();
  const int extent = kEnemyExtent[static_cast<std::size_t>(frame)];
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
        tile.setPixel(x, y, look.rings[static_cast<std::size_t>((ring + 4 - frame) % 4)]);
      }
    }
  }
  return tile;
}

QImage PaintExplosion(int frame) {
  constexpr std::array<QRgb, 6> kFlame = {qRgb(92, 30, 10),   qRgb(176, 46, 8),   qRgb(236, 104, 18),
                                          qRgb(255, 160, 40), qRgb(255, 214, 96), qRgb(255, 248, 206)};
  tools::Prng random(static_cast<std::uint64_t>(0xE4B0 + frame));
  QImage tile = EarthTile().copy();
  double total = 0;
  for (const Wave& wave : kBlastWaves) total += wave.amplitude;
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      double wave = 0;
      for (const Wave& w : kBlastWaves) {
        wave += w.amplitude * std::sin(kTau * (w.kx * (x + 0.5) + w.ky * (y + 0.5)) / kCell + w.phase);
      }
      const double heat = kBlastHeat[static_cast<std::size_t>(frame)] + 0.55 * wave / total + random.Range(-0.06, 0.06);
      if (heat <= 0) continue;
      tile.setPixel(x, y, kFlame[static_cast<std::size_t>(std::min(static_cast<int>(heat * 5), 5))]);
    }
  }
  for (int i = 0; i < kEmbers[static_cast<std::size_t>(frame)]; ++i) {
    tile.setPixel(random.Below(kCell), random.Below(kCell), kFlame[static_cast<std::size_t>(1 + random.Below(3))]);
  }
  return tile;
}

}  // namespace quarzel::art
