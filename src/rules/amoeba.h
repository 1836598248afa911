#pragma once

namespace quarzel {

class Game;

// The amoeba step for the amoeba cell (x, y), taken from the gravity pass.
void GrowAmoeba(Game& game, int x, int y);

}  // namespace quarzel
