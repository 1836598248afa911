#pragma once

#include "render/playfield_view.h"

namespace quarzel {

class RenderGame;

// The viewport for the level: the designed one, or with room for more, as
// many whole cells as the room holds and the level has, never less than the
// designed viewport nor more than the playfield.
ViewportSize ViewportOf(const RenderGame& game);

// Moves the playfield inside the viewport in jumps of two cells so that the
// player keeps three cells from each edge where the level allows it.
void ScrollViewport(RenderGame& game);

// The view after one such jump; the view itself when it needs none.
PlayfieldView ScrolledView(const RenderGame& game);

}  // namespace quarzel
