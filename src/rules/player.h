#pragma once

namespace quarzel {

class Game;

// One step of the player by (dx, dy), a unit step along one axis: digs,
// walks, pushes, collects or leaves through an open exit; a blocked step does
// nothing at all.
void MovePlayer(Game& game, int dx, int dy);

}  // namespace quarzel
