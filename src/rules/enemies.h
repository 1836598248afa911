#pragma once

namespace quarzel {

class RulesGame;

// One pass of the crawlers and butterflies: blasts under falling objects,
// then every enemy follows the wall on its left-hand side by one cell.
void MoveEnemies(RulesGame& game);

}  // namespace quarzel
