#include "desktop/zoom.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QVariant>
#include <QWidget>
#include <algorithm>

#include "desktop/zoom_style.h"

namespace quarzel::desktop {
namespace {

constexpr char kZoomProperty[] = "quarzelZoom";
constexpr char kGeometry[] = "quarzelDesignGeometry";
constexpr char kMinimum[] = "quarzelDesignMinimum";
constexpr char kMaximum[] = "quarzelDesignMaximum";
constexpr char kFontSize[] = "quarzelDesignFontSize";
constexpr char kPixmap[] = "quarzelDesignPixmap";

// The designed value: remembered on the first scaling, read back afterwards.
template <typename T>
T Designed(QWidget& widget, const char* name, const T& current) {
  // The stored value wins over the current one: a width of 100 shown as 200 at zoom 2 becomes 300
  // at zoom 3, not 600. A size changed by other code after the first scaling is therefore lost at
  // the next.
  const QVariant stored = widget.property(name);
  if (stored.isValid()) return stored.value<T>();
  widget.setProperty(name, QVariant::fromValue(current));
  return current;
}

QSize Scaled(QSize size, int zoom) {
  // Qt's "no maximum" is QWIDGETSIZE_MAX and must stay as it is; the limit also keeps every
  // product below that value.
  auto scale = [zoom](int length) { return length >= QWIDGETSIZE_MAX / kMaxZoom ? length : length * zoom; };
  return {scale(size.width()), scale(size.height())};
}

void ScaleFont(QWidget& widget, int zoom) {
  QFont font = widget.font();
  // Pixel sizes stay pixels; a point size (the application's font) is kept
  // as a negative number so both come back exactly.
  const double size = Designed(widget, kFontSize, font.pixelSize() > 0 ? font.pixelSize() : -font.pointSizeF());
  if (size > 0) {
    font.setPixelSize(static_cast<int>(size) * zoom);
  } else {
    font.setPointSizeF(-size * zoom);
  }
  widget.setFont(font);
}

// Pictures in labels are scaled here by nearest neighbour; the label's own
// scaling would smooth them.
void ScalePicture(QLabel& label, int zoom) {
  const QPixmap current = label.pixmap();
  if (current.isNull() && !label.property(kPixmap).isValid()) return;
  const QPixmap design = Designed(label, kPixmap, current);
  // The picture fills the label's designed size, which ScaleWidget has already stored, since the
  // label's current geometry is scaled by now.
  const QSize size = Designed(label, kGeometry, label.geometry()).size() * zoom;
  label.setPixmap(zoom == 1 ? design : design.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

bool HasOwnInnerLayout(const QWidget& widget) {
  return qobject_cast<const QAbstractScrollArea*>(&widget) != nullptr ||
         qobject_cast<const QLineEdit*>(&widget) != nullptr;
}

// Widgets whose parts the application's style draws in its own sizes.
bool IsDrawnByTheStyle(const QWidget& widget) {
  return HasOwnInnerLayout(widget) || qobject_cast<const QCheckBox*>(&widget) != nullptr;
}

void ScaleWidget(QWidget& widget, int zoom, bool isRoot) {
  const QSize minimum = Designed(widget, kMinimum, widget.minimumSize());
  const QSize maximum = Designed(widget, kMaximum, widget.maximumSize());
  widget.setMinimumSize(Scaled(minimum, zoom));
  widget.setMaximumSize(Scaled(maximum, zoom));
  if (!isRoot) {
    const QRect geometry = Designed(widget, kGeometry, widget.geometry());
    widget.setGeometry(QRect(geometry.topLeft() * zoom, geometry.size() * zoom));
  } else {
    const QSize size = Designed(widget, kGeometry, QRect(QPoint(), widget.size())).size();
    widget.resize(size * zoom);
  }
  if (isRoot || widget.testAttribute(Qt::WA_SetFont)) ScaleFont(widget, zoom);
  if (auto* label = qobject_cast<QLabel*>(&widget)) ScalePicture(*label, zoom);
  // Set again at each zoom: the change of style makes the widget ask the style for its sizes anew.
  if (IsDrawnByTheStyle(widget)) UseZoomStyle(widget);
}

void ApplyZoomBelow(QWidget& parent, int zoom) {
  for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow()) continue;
    ScaleWidget(*child, zoom, false);
    // Scroll areas and line edits place their inner widgets themselves when resized.
    if (!HasOwnInnerLayout(*child)) ApplyZoomBelow(*child, zoom);
  }
}

}  // namespace

int ClampZoom(int zoom) {
  return std::clamp(zoom, kMinZoom, kMaxZoom);
}

int ZoomOf(const QWidget* widget) {
  if (widget == nullptr) return 1;
  const QVariant zoom = widget->window()->property(kZoomProperty);
  return zoom.isValid() ? ClampZoom(zoom.toInt()) : 1;
}

void SetWindowZoom(QWidget& window, int zoom) {
  window.setProperty(kZoomProperty, ClampZoom(zoom));
}

// Zoom 1 still has to run once the root has stored values, for that is what brings the design
// back.
void ApplyZoom(QWidget& root, int zoom) {
  zoom = ClampZoom(zoom);
  // Nothing was ever scaled: the designed widgets stay untouched.
  if (zoom == 1 && !root.property(kMinimum).isValid()) return;
  ScaleWidget(root, zoom, true);
  ApplyZoomBelow(root, zoom);
}

void ForgetDesign(QWidget& root) {
  QList<QWidget*> widgets = root.findChildren<QWidget*>();
  widgets.prepend(&root);
  for (QWidget* widget : widgets) {
    for (const char* name : {kGeometry, kMinimum, kMaximum, kFontSize, kPixmap}) widget->setProperty(name, QVariant());
  }
}

void ApplyFontZoom(QWidget& widget, int zoom) {
  zoom = ClampZoom(zoom);
  if (zoom == 1 && !widget.property(kFontSize).isValid()) return;
  ScaleFont(widget, zoom);
}

void ZoomPainter(QPainter& painter, const QWidget& widget) {
  const int zoom = ZoomOf(&widget);
  if (zoom == 1) return;
  painter.scale(zoom, zoom);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

// Rounds outwards so that no device pixel at an edge is left unpainted. At zoom 2, left 3 and
// width 4 give left 1 and width 3, which cover device pixels 2 to 7.
QRect DesignedRect(const QRect& device, int zoom) {
  if (zoom == 1) return device;
  const int left = device.left() / zoom;
  const int top = device.top() / zoom;
  const int right = (device.left() + device.width() + zoom - 1) / zoom;
  const int bottom = (device.top() + device.height() + zoom - 1) / zoom;
  return QRect(left, top, right - left, bottom - top);
}

int LargestZoomFitting(QSize available, QSize design) {
  if (design.width() <= 0 || design.height() <= 0) return kMinZoom;
  // Whole divisions: 1920 x 1080 for a design of 640 x 480 gives 3 across and 2 down, so 2 before
  // clamping.
  const int across = available.width() / design.width();
  const int down = available.height() / design.height();
  return ClampZoom(std::min(across, down));
}

}  // namespace quarzel::desktop
