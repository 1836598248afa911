#pragma once

#include <QRect>
#include <QSize>

class QPainter;
class QWidget;

namespace quarzel::desktop {

// The whole window and its dialogs are drawn at a whole multiple of their
// designed size, so pixel art stays crisp and texts are drawn at the larger size.
inline constexpr int kMinZoom = 1;
inline constexpr int kMaxZoom = 4;

int ClampZoom(int zoom);

// The zoom of the window that holds `widget` (1 when none was set).
int ZoomOf(const QWidget* widget);
void SetWindowZoom(QWidget& window, int zoom);

// Scales `root` and the widgets placed inside it to `zoom` times their
// designed geometry, sizes and fonts; the first call at a zoom other than 1
// remembers the designed values, so the zoom can change back and forth.
// Complex widgets (lists, edits) are scaled as a whole, not inside.
void ApplyZoom(QWidget& root, int zoom);

// Forgets the designed values of `root` and the widgets inside it, for a
// layout changed at zoom 1: the next ApplyZoom remembers the new ones.
void ForgetDesign(QWidget& root);

// Scales only the font of `widget`, for widgets that lay out their own items.
void ApplyFontZoom(QWidget& widget, int zoom);

// For widgets that paint in designed coordinates: scales the painter by the
// widget's zoom and draws pixels by nearest neighbour.
void ZoomPainter(QPainter& painter, const QWidget& widget);

// The designed pixels that cover the `device` rectangle of a zoomed widget.
QRect DesignedRect(const QRect& device, int zoom);

// The largest zoom at which `design` fits into `available` (at least 1).
int LargestZoomFitting(QSize available, QSize design);

}  // namespace quarzel::desktop
