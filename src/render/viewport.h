#pragma once

#include "render/playfield_view.h"

namespace quarzel {

class RenderGame;

// Moves the playfield inside the viewport in jumps of two cells so that the
// player keeps three cells from each edge where the level allows it.
void ScrollViewport(RenderGame& game);

// The view after one such jump; the view itself when it needs none.
PlayfieldView ScrolledView(const RenderGame& game);

}  // namespace quarzel
