#include "render/viewport.h"

#include <algorithm>

#include "render/render_game.h"

namespace quarzel {
namespace {

constexpr int kScrollStep = 2 * kCellSize;
constexpr int kMargin = 3 * kCellSize;
constexpr int kNearEdge = kMargin + kCellSize;  // right or bottom edge of the player's cell

// Direction to move along one axis: -1 towards the start, +1 back, 0 stay.
int Direction(int playerEdge, int viewportSize) {
  int direction = 0;
  if (playerEdge > viewportSize - kMargin) direction = -1;
  if (playerEdge < kNearEdge) direction = 1;
  return direction;
}

// The viewport's length along an axis with room for `cells`.
int ViewportLength(int cells, int designed, int playfieldSize) {
  if (cells <= 0) return designed;
  return std::max(designed, std::min(cells * kCellSize + 2 * kViewportFrame, playfieldSize));
}

// An offset that covers the viewport: the viewport grown past where it
// stood leaves it uncovered until the next jump.
int Covering(int offset, int playfieldSize, int viewportSize) {
  return std::clamp(offset, std::min(0, viewportSize - playfieldSize), 0);
}

// One jump along an axis, never leaving the viewport's edges uncovered.
void Move(int& offset, int direction, int playfieldSize, int viewportSize) {
  if (direction == 0) return;
  int step = kScrollStep * direction;
  if (direction < 0 && offset + step + playfieldSize < viewportSize) step = viewportSize - offset - playfieldSize;
  if (direction > 0 && offset + step > 0) step = -offset;
  offset += step;
}

}  // namespace

ViewportSize ViewportOf(const RenderGame& game) {
  return {ViewportLength(game.viewportRoom.columns, kViewportOuterWidth, game.view.width),
          ViewportLength(game.viewportRoom.rows, kViewportOuterHeight, game.view.height)};
}

PlayfieldView ScrolledView(const RenderGame& game) {
  const ViewportSize viewport = ViewportOf(game);
  PlayfieldView v = game.view;
  v.left = Covering(v.left, v.width, viewport.width);
  v.top = Covering(v.top, v.height, viewport.height);
  const int h = Direction(game.world.playerX * kCellSize + v.left, viewport.width);
  const int vert = Direction(game.world.playerY * kCellSize + v.top, viewport.height);
  Move(v.left, h, v.width, viewport.width);
  Move(v.top, vert, v.height, viewport.height);
  return v;
}

void ScrollViewport(RenderGame& game) {
  game.view = ScrolledView(game);
}

}  // namespace quarzel
