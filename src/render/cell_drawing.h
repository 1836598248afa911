#pragma once

namespace quarzel {

class RenderGame;

// Copies the picture of cell (x, y) into the playfield image; the screen is
// not refreshed. Drawing the player's cell advances playerFrame.
void DrawCell(RenderGame& game, int x, int y);

// Draws every cell of the level, then refreshes the playfield.
void RedrawAll(RenderGame& game);

}  // namespace quarzel
