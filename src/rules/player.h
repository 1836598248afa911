#pragma once

namespace quarzel {

class RulesGame;

enum class PlayerMove { Blocked, Stepped, ReachedExit };

// One step of the player by (dx, dy), a unit step along one axis: digs,
// walks, pushes or collects. A blocked step does nothing at all, and neither
// does a step into an open exit: the caller then goes on to the next level.
PlayerMove MovePlayer(RulesGame& game, int dx, int dy);

}  // namespace quarzel
