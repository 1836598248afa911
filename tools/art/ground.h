#pragma once

#include <QImage>

namespace quarzel::art {

// The dark speckled earth of an empty cell. Every sprite that shows ground
// shows exactly these pixels, so neighbouring cells join without seams.
const QImage& EarthTile();

// Diggable dirt: the same kind of speckle, lighter and olive.
QImage DirtTile();

// The earth with `layer` laid over it.
QImage OnEarth(const QImage& layer);

}  // namespace quarzel::art
