#pragma once

namespace quarzel {

class RulesGame;

// One pass of falling, rolling, magic walls, debris and amoeba over the level.
void ApplyGravity(RulesGame& game);

// Turns every dormant magic wall active and starts their clock.
void ActivateMagicWalls(RulesGame& game);

// Turns every active magic wall into brick wall.
void ExpireMagicWalls(RulesGame& game);

}  // namespace quarzel
