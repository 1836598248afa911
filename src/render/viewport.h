#pragma once

namespace quarzel {

class Game;

// Moves the playfield inside the viewport in jumps of two cells so that the
// player keeps three cells from each edge where the level allows it.
void ScrollViewport(Game& game);

}  // namespace quarzel
