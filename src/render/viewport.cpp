#include "render/viewport.h"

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

// One jump along an axis, never leaving the viewport's edges uncovered.
void Move(int& offset, int direction, int playfieldSize, int viewportSize) {
  if (direction == 0) return;
  int step = kScrollStep * direction;
  if (direction < 0 && offset + step + playfieldSize < viewportSize) step = viewportSize - offset - playfieldSize;
  if (direction > 0 && offset + step > 0) step = -offset;
  offset += step;
}

}  // namespace

PlayfieldView ScrolledView(const RenderGame& game) {
  PlayfieldView v = game.view;
  const int h = Direction(game.world.playerX * kCellSize + v.left, kViewportOuterWidth);
  const int vert = Direction(game.world.playerY * kCellSize + v.top, kViewportOuterHeight);
  Move(v.left, h, v.width, kViewportOuterWidth);
  Move(v.top, vert, v.height, kViewportOuterHeight);
  return v;
}

void ScrollViewport(RenderGame& game) {
  game.view = ScrolledView(game);
}

}  // namespace quarzel
