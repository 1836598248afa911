#pragma once

namespace quarzel {

class Game;

// Opens every closed exit of the level.
void OpenExits(Game& game);

}  // namespace quarzel
