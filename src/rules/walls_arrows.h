#pragma once

namespace quarzel {

class Game;

// Every arrow flies one cell if the cell ahead is Empty; one arriving right in
// front of the player kills him.
void MoveArrows(Game& game);

// Every growing wall extends into the Empty cells beside it on its axis.
void GrowWalls(Game& game);

}  // namespace quarzel
