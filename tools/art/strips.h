#pragma once

#include <QImage>

#include "world/tile_kind.h"

namespace quarzel::art {

// The sprite strip of a cell code: its frames side by side, 24 pixels high,
// as many frames as the game animates the code with (at least one).
QImage PaintStrip(TileKind kind);

// The player's strip: four walk frames facing left or right.
QImage PaintPlayerStrip(bool facingLeft);

// Frame painters, one per kind of picture (terrain.cpp, items.cpp, creatures.cpp).
QImage PaintDirt();
QImage PaintSteelWall();
QImage PaintBrickWall();
QImage PaintExit(bool open);
QImage PaintMagicWall(bool bright);
QImage PaintBoulder();
QImage PaintCrystal(int frame);
QImage PaintArrow(TileKind direction);
QImage PaintAmoeba(int frame, int frameCount);
QImage PaintEnemy(TileKind kind, int frame);
QImage PaintExplosion(int frame);

}  // namespace quarzel::art
