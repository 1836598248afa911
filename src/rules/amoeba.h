#pragma once

namespace quarzel {

class RulesGame;

// The amoeba step for the amoeba cell (x, y), taken from the gravity pass.
// False when it wrote no cell, as in most steps: the draw grows nothing.
bool GrowAmoeba(RulesGame& game, int x, int y);

}  // namespace quarzel
