#pragma once

#include <QImage>

namespace quarzel::art {

// The status bar's crystal, 24 x 24 on black.
QImage PaintStatusCrystal();

// The status bar's digger, 20 x 24 on black.
QImage PaintStatusPlayer();

// The game's icon at size x size pixels: the digger beside a crystal on a
// rounded tile of earth, transparent around the tile.
QImage PaintGameIcon(int size);

}  // namespace quarzel::art
