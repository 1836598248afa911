#include "render/animation.h"

#include <cmath>
#include <cstdlib>

#include "render/cell_drawing.h"
#include "render/render_game.h"
#include "render/viewport.h"
#include "world/cell_scan.h"

namespace quarzel {
namespace {

// Halves go to the even neighbour (the default rounding mode).
int Nearest(double v) {
  return static_cast<int>(std::nearbyint(v));
}

}  // namespace

VisibleRange VisibleCells(const RenderGame& game) {
  const WorldState& w = game.world;
  const double cellW = static_cast<double>(game.view.width) / w.levelWidth;
  const double cellH = static_cast<double>(game.view.height) / w.levelHeight;
  VisibleRange r;
  const ViewportSize viewport = ViewportOf(game);
  r.x0 = Nearest(std::abs(game.view.left) / cellW);
  r.x1 = Nearest((viewport.width - 2 * kViewportFrame) / cellW + r.x0);
  r.y0 = Nearest(std::abs(game.view.top) / cellH);
  r.y1 = Nearest((viewport.height - 2 * kViewportFrame) / cellH + r.y0);
  return r;
}

void AdvanceAnimations(RenderGame& game) {
  WorldState& w = game.world;
  for (int code = 0; code < kTileKindCount; ++code) {
    if (KindOf(code) == TileKind::Explosion) continue;
    AnimEntry& e = w.animTable[static_cast<std::size_t>(code)];
    if (e.frameCount > 1) e.frame = static_cast<std::int16_t>((e.frame + 1) % e.frameCount);
  }
  // Without a level there is no cell size and nothing to draw.
  if (w.levelWidth <= 0 || w.levelHeight <= 0 || game.view.width <= 0 || game.view.height <= 0) return;
  const VisibleRange r = VisibleCells(game);
  for (int x = r.x0; x <= r.x1; ++x) {
    for (int y = r.y0; y <= r.y1; ++y) {
      const TileKind kind = w.grid(x, y);
      const int code = Code(kind);
      // The range test comes first because Anim may be asked only about codes that have a table
      // entry.
      if (code >= 0 && code < kTileKindCount && kind != TileKind::Explosion && w.Anim(kind).frameCount != 0) {
        DrawCell(game, x, y);
      }
    }
  }
}

void AnimateExplosions(RenderGame& game) {
  WorldState& w = game.world;
  AnimEntry& e = w.Anim(TileKind::Explosion);
  // With 4 frames it stops at frame 3, and later calls draw nothing.
  if (e.frame >= e.frameCount - 1) return;
  ++e.frame;
  ForEachInColumns<TileKind::Explosion>(w, [&](int x, int y) { DrawCell(game, x, y); });
  game.ports.canvas.Refresh();
}

}  // namespace quarzel
