#pragma once

#include <QImage>

#include "shapes.h"

namespace quarzel::art {

inline constexpr int kWalkFrames = 4;

// The figure's main colours, for pictures that draw it pixel by pixel.
struct FigureColours {
  QRgb outline, head, headLight, stripeRed, stripeWhite, trousers, boot;
};
inline constexpr FigureColours kFigureColours = {qRgb(10, 10, 18),  qRgb(54, 106, 238),  qRgb(140, 184, 255),
                                                 qRgb(226, 38, 38), qRgb(246, 246, 246), qRgb(64, 70, 118),
                                                 qRgb(84, 48, 22)};

// Paints the digger with its dark outline, walking to the right (mirror the
// placement for the left): a blue head, a body with red and white stripes.
// Frame 0..3 of the walk: the legs spread in 0 and 2 and pass each other,
// one foot lifted, in 1 and 3.
void PaintFigure(QImage& layer, int frame, const Placement& placement);

}  // namespace quarzel::art
