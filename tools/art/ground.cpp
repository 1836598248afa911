/*
 * Generates the speckled ground tiles and lays sprites over the earth. PaintGround turns a look
 * into a tile from its own seed, so the same look gives the same pixels on each call.
 */
#include "ground.h"

#include <algorithm>
#include <vector>

#include "../common/prng.h"
#include "pixel.h"

namespace quarzel::art {
namespace {

// One speckle kind of a ground: its colour and how often it turns up.
struct Speckle {
  QRgb colour;
  double share;
};

struct GroundLook {
  QRgb base;
  int jitter;  // +- per channel on the base colour, so flat ground is not dead flat
  std::vector<Speckle> speckles;
  std::uint64_t seed;
};

QImage PaintGround(const GroundLook& look) {
  tools::Prng random(look.seed);
  QImage tile = NewCanvas(kCell, kCell, look.base);
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      const double roll = random.Uniform();
      // Drawn even where a speckle will replace it, so editing the shares does not shift the
      // random numbers of later pixels.
      const int shade = random.Below(2 * look.jitter + 1) - look.jitter;
      QRgb colour = qRgb(std::clamp(qRed(look.base) + shade, 0, 255), std::clamp(qGreen(look.base) + shade, 0, 255),
                         std::clamp(qBlue(look.base) + shade, 0, 255));
      // Shares add up to rising limits: for the earth 0.17, 0.28 and 0.31, so a roll of 0.2 picks
      // the second speckle and 0.31 or more keeps the base.
      double threshold = 0;
      for (const Speckle& speckle : look.speckles) {
        threshold += speckle.share;
        if (roll < threshold) {
          colour = speckle.colour;
          break;
        }
      }
      tile.setPixel(x, y, colour);
    }
  }
  return tile;
}

}  // namespace

const QImage& EarthTile() {
  // Painted on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const QImage earth = PaintGround(
      {qRgb(31, 25, 20), 3, {{qRgb(19, 15, 12), 0.17}, {qRgb(45, 36, 28), 0.11}, {qRgb(62, 51, 39), 0.03}}, 0xEA27});
  return earth;
}

QImage DirtTile() {
  return PaintGround(
      {qRgb(101, 93, 43),
       5,
       {{qRgb(80, 73, 32), 0.22}, {qRgb(125, 116, 60), 0.15}, {qRgb(58, 52, 24), 0.06}, {qRgb(152, 142, 84), 0.03}},
       0xD127});
}

QImage OnEarth(const QImage& layer) {
  // A deep copy, so that the layer never marks the shared tile.
  QImage frame = EarthTile().copy();
  Composite(frame, layer);
  return frame;
}

}  // namespace quarzel::art
