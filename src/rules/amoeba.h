#pragma once

namespace quarzel {

class RulesGame;

// The amoeba step for the amoeba cell (x, y), taken from the gravity pass.
void GrowAmoeba(RulesGame& game, int x, int y);

}  // namespace quarzel
