#pragma once

#include <ostream>
#include <string>

namespace quarzel {
class Game;
}

namespace quarzel::headless {

// The state block of the headless runner's output, headed "at HEADING".
void PrintStateBlock(const Game& game, const std::string& heading, std::ostream& out);

}  // namespace quarzel::headless
