// Walls, dirt, exits: the still pictures that build the cave.
#include <algorithm>
#include <array>

#include "../common/prng.h"
#include "ground.h"
#include "pixel.h"
#include "shapes.h"
#include "strips.h"

namespace quarzel::art {
namespace {

// A block with light on its top and left edges and shadow on the others.
struct BlockLook {
  QRgb face, light, shadow, speckle;
};

QRgb BlockPixel(const BlockLook& look, int bx, int by, int width, int height, bool speckled) {
  if (by == 0 || bx == 0) return look.light;
  if (by == height - 1 || bx == width - 1) return look.shadow;
  return speckled ? look.speckle : look.face;
}

}  // namespace

QImage PaintDirt() {
  return DirtTile();
}

QImage PaintSteelWall() {
  // Running bond: rows of 12-pixel bricks, every other row shifted by half a
  // brick; the pattern repeats every 24 pixels so neighbouring walls join.
  constexpr int kBrickWidth = 12;
  constexpr int kRowHeight = 6;
  constexpr QRgb kMortar = qRgb(36, 20, 16);
  constexpr std::array<BlockLook, 2> kLooks = {{
      {qRgb(98, 48, 34), qRgb(130, 70, 50), qRgb(64, 30, 22), qRgb(86, 42, 30)},
      {qRgb(88, 42, 30), qRgb(118, 62, 44), qRgb(58, 27, 20), qRgb(78, 37, 27)},
  }};
  tools::Prng random(0x57EE1);
  QImage tile = NewCanvas(kCell, kCell, kMortar);
  for (int y = 0; y < kCell; ++y) {
    const int row = y / kRowHeight;
    const int shift = (row % 2) * (kBrickWidth / 2);
    for (int x = 0; x < kCell; ++x) {
      const bool speckled = random.Uniform() < 0.22;
      const int bx = (x + shift) % kBrickWidth;
      const int by = y % kRowHeight;
      if (bx == kBrickWidth - 1 || by == kRowHeight - 1) continue;
      const int brick = ((x + shift) / kBrickWidth + row) % 2;
      tile.setPixel(
          x, y, BlockPixel(kLooks[static_cast<std::size_t>(brick)], bx, by, kBrickWidth - 1, kRowHeight - 1, speckled));
    }
  }
  return tile;
}

QImage PaintBrickWall() {
  // Four rows of four blocks; the mortar runs along the right and bottom of
  // each block, so a row of walls shows an even grid.
  constexpr int kPitch = kCell / 4;
  constexpr QRgb kMortar = qRgb(198, 194, 178);
  constexpr BlockLook kLook = {qRgb(66, 64, 74), qRgb(96, 94, 106), qRgb(42, 40, 48), qRgb(56, 54, 63)};
  tools::Prng random(0xB41C);
  QImage tile = NewCanvas(kCell, kCell, kMortar);
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      const bool speckled = random.Uniform() < 0.25;
      const int bx = x % kPitch;
      const int by = y % kPitch;
      if (bx == kPitch - 1 || by == kPitch - 1) continue;
      tile.setPixel(x, y, BlockPixel(kLook, bx, by, kPitch - 1, kPitch - 1, speckled));
    }
  }
  return tile;
}

QImage PaintExit(bool open) {
  // A bevelled grey frame; a closed exit has a lattice. The open exit's frame
  // is thicker and nearly white, so it catches the eye from across a big cave
  // and shows at once that the exit has opened.
  struct FrameLook {
    std::array<QRgb, 4> lit, shaded;  // outer ring first
    int width;
  };
  constexpr FrameLook kClosedLook = {{qRgb(206, 206, 212), qRgb(156, 156, 164), qRgb(86, 86, 94)},
                                     {qRgb(98, 98, 106), qRgb(132, 132, 140), qRgb(180, 180, 188)},
                                     3};
  constexpr FrameLook kOpenLook = {{qRgb(255, 255, 255), qRgb(244, 244, 236), qRgb(214, 214, 208), qRgb(120, 120, 126)},
                                   {qRgb(150, 150, 158), qRgb(196, 196, 200), qRgb(232, 232, 226), qRgb(250, 250, 246)},
                                   4};
  constexpr QRgb kLattice = qRgb(236, 236, 240);
  constexpr QRgb kDepth = qRgb(22, 22, 26);
  constexpr int kLatticePitch = 6;
  const FrameLook& look = open ? kOpenLook : kClosedLook;
  QImage tile = NewCanvas(kCell, kCell, qRgb(0, 0, 0));
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      const int ring = std::min({x, y, kCell - 1 - x, kCell - 1 - y});
      if (ring < look.width) {
        // The outer rings catch light on the top and left, the innermost on the bottom and right.
        const bool topLeft = (x == ring || y == ring) && x + y < kCell - 1;
        tile.setPixel(x, y,
                      topLeft ? look.lit[static_cast<std::size_t>(ring)] : look.shaded[static_cast<std::size_t>(ring)]);
      } else if (!open && ((x + y) % kLatticePitch == 0 || (x - y + kCell) % kLatticePitch == 0)) {
        tile.setPixel(x, y, kLattice);
      } else if (open && ring == look.width && (x == look.width || y == look.width)) {
        tile.setPixel(x, y, kDepth);
      }
    }
  }
  return tile;
}

QImage PaintMagicWall(bool bright) {
  // The brick grid drawn as lines, with an arrow showing where things go.
  constexpr int kPitch = kCell / 4;
  const QRgb grid = bright ? qRgb(236, 236, 244) : qRgb(104, 104, 116);
  const QRgb arrow = bright ? qRgb(70, 134, 255) : qRgb(28, 56, 168);
  const QRgb rim = bright ? qRgb(0, 18, 110) : qRgb(0, 8, 60);
  QImage tile = NewCanvas(kCell, kCell, qRgb(0, 0, 0));
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      if (x % kPitch == kPitch - 1 || y % kPitch == kPitch - 1) tile.setPixel(x, y, grid);
    }
  }
  const std::vector<QPointF> outline = {{10, 3}, {14, 3}, {14, 12}, {19, 12}, {12, 19.5}, {5, 12}, {10, 12}};
  QImage layer = NewLayer(kCell, kCell);
  PaintShapes(layer,
              {{[outline](QPointF p) { return PolygonDistance(p, outline); }, [arrow](QPointF) { return arrow; }}}, {},
              rim, 1.0);
  Composite(tile, layer);
  return tile;
}

}  // namespace quarzel::art
