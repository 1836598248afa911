#include "render/cell_drawing.h"

#include <algorithm>

#include "render/render_game.h"

namespace quarzel {

void DrawCell(RenderGame& game, int x, int y) {
  WorldState& world = game.world;
  const TileKind kind = world.grid(x, y);
  int strip = 0;
  int frame = 0;
  if (kind == TileKind::Player) {
    world.playerFrame = static_cast<std::int16_t>((world.playerFrame + 1) % kPlayerTraits.frames);
    strip = world.playerFacing == Facing::Left ? kPlayerLeftStrip : kPlayerRightStrip;
    frame = world.playerFrame;
  } else if (IsDrawable(kind)) {
    strip = Code(kind);
    frame = world.Anim(kind).frame;
  } else {
    // A pass marker never reaches here while the rules keep their promise;
    // if one does, the cell is left as it was drawn last.
    return;
  }
  game.ports.canvas.DrawSprite(strip, frame, (x - 1) * kCellSize, (y - 1) * kCellSize);
}

void RedrawAll(RenderGame& game) {
  for (int x = 1; x <= game.world.levelWidth; ++x) {
    for (int y = 1; y <= game.world.levelHeight; ++y) {
      DrawCell(game, x, y);
    }
  }
  game.ports.canvas.Refresh();
}

}  // namespace quarzel
