#pragma once

namespace quarzel {

class Game;

// One pass of falling, rolling, magic walls, debris and amoeba over the level.
void ApplyGravity(Game& game);

// Turns every dormant magic wall active and starts their clock.
void ActivateMagicWalls(Game& game);

// Turns every active magic wall into brick wall.
void ExpireMagicWalls(Game& game);

}  // namespace quarzel
