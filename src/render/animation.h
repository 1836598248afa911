#pragma once

namespace quarzel {

class RenderGame;

// Cells of the playfield that AdvanceAnimations redraws: columns x0..x1 and
// rows y0..y1, computed from the playfield's offset in the viewport.
struct VisibleRange {
  int x0 = 0;
  int x1 = 0;
  int y0 = 0;
  int y1 = 0;
  bool operator==(const VisibleRange&) const = default;
};

VisibleRange VisibleCells(const RenderGame& game);

// Steps every looping animation once and redraws its cells in view; the
// player and the explosion are never drawn here.
void AdvanceAnimations(RenderGame& game);

// Shows the next explosion frame on all debris until the last one is reached.
void AnimateExplosions(RenderGame& game);

}  // namespace quarzel
