#pragma once

namespace quarzel {

class RenderGame;

// Moves the playfield inside the viewport in jumps of two cells so that the
// player keeps three cells from each edge where the level allows it.
void ScrollViewport(RenderGame& game);

}  // namespace quarzel
