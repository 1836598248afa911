#pragma once

#include <QImage>

namespace quarzel::art {

// Pale blue-grey ruled paper with a darker blue square near its lower left,
// stretched over every dialog.
QImage PaintDialogBackground();

// The small blue line drawing beside a dialog's OK button, 45 x 35.
QImage PaintEmblem();

// The narrow upright strip of the level chooser, 28 x 180.
QImage PaintDecoration();

}  // namespace quarzel::art
