#pragma once

#include <cstdint>
#include <string>

namespace quarzel {

class Game;

// Reads level n of the pack file `path` into the world, sets the caption,
// sizes and draws the playfield. gameState is 0 when the level was loaded
// and 2 when the pack holds no level n (or cannot be opened).
void LoadLevel(Game& game, std::int16_t n, const std::string& path);

}  // namespace quarzel
