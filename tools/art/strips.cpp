/*
 * Builds sprite strips by painting one cell per frame and joining them left to right. For a tile
 * kind, the traits give the frame count and a switch picks the painter. The player's frames are
 * instead painted as a figure on a layer and passed through OnEarth before joining.
 */
#include "strips.h"

#include <vector>

#include "figure.h"
#include "ground.h"
#include "pixel.h"

namespace quarzel::art {
namespace {

int FrameCount(TileKind kind) {
  const int count = Traits(kind).frames;
  // A count of zero or less still gives one frame, so PaintStrip never joins an empty list.
  return count > 0 ? count : 1;
}

QImage PaintFrame(TileKind kind, int frame, int frameCount) {
  switch (kind) {
    case TileKind::Dirt: return PaintDirt();
    case TileKind::SteelWall: return PaintSteelWall();
    // Dormant magic walls and growing walls pass for plain brick on screen.
    case TileKind::BrickWall:
    case TileKind::MagicWallDormant:
    case TileKind::GrowingWallH:
    case TileKind::GrowingWallV: return PaintBrickWall();
    case TileKind::ExitClosed: return PaintExit(false);
    case TileKind::ExitOpen: return PaintExit(true);
    case TileKind::Boulder: return PaintBoulder();
    case TileKind::Crystal: return PaintCrystal(frame);
    case TileKind::Amoeba: return PaintAmoeba(frame, frameCount);
    case TileKind::Crawler:
    case TileKind::Butterfly: return PaintEnemy(kind, frame);
    case TileKind::Explosion: return PaintExplosion(frame);
    case TileKind::MagicWallActive: return PaintMagicWall(frame == 0);
    case TileKind::ArrowLeft:
    case TileKind::ArrowRight:
    case TileKind::ArrowUp:
    case TileKind::ArrowDown: return PaintArrow(kind);
    // Kinds not listed above get the earth tile, so a new kind needs its own case to look
    // different.
    default: return EarthTile();
  }
}

}  // namespace

QImage PaintStrip(TileKind kind) {
  const int count = FrameCount(kind);
  std::vector<QImage> frames;
  for (int f = 0; f < count; ++f) frames.push_back(PaintFrame(kind, f, count));
  return JoinFrames(frames);
}

QImage PaintPlayerStrip(bool facingLeft) {
  std::vector<QImage> frames;
  for (int f = 0; f < kWalkFrames; ++f) {
    // A fresh layer for each frame keeps one pose from showing through the next.
    QImage layer = NewLayer(kCell, kCell);
    Placement placement;
    placement.mirrored = facingLeft;
    PaintFigure(layer, f, placement);
    frames.push_back(OnEarth(layer));
  }
  return JoinFrames(frames);
}

}  // namespace quarzel::art
