#pragma once

namespace quarzel {

class RulesGame;

// Every arrow flies one cell if the cell ahead is Empty; one arriving right in
// front of the player kills him.
void MoveArrows(RulesGame& game);

// Every growing wall extends into the Empty cells beside it on its axis.
void GrowWalls(RulesGame& game);

}  // namespace quarzel
