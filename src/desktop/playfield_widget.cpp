#include "desktop/playfield_widget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <chrono>
#include <cstdio>
#include <utility>

#include "desktop/sprite_canvas.h"
#include "desktop/zoom.h"

namespace quarzel::desktop {

PlayfieldWidget::PlayfieldWidget(const SpriteCanvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
  setGeometry(kViewportFrame, kViewportFrame, kViewportInnerWidth, kViewportInnerHeight);
  setAttribute(Qt::WA_OpaquePaintEvent);
  reportFirstFrame_ = qEnvironmentVariableIntValue("QUARZEL_REPORT_FIRST_FRAME") == 1;
  pendingTimer_.setSingleShot(true);
  pendingTimer_.setInterval(0);
  connect(&pendingTimer_, &QTimer::timeout, this, &PlayfieldWidget::ShowPending);
}

void PlayfieldWidget::Follow(const PlayfieldView& view) {
  if (view.left == view_.left && view.top == view_.top && view.width == view_.width && view.height == view_.height) {
    return;
  }
  view_ = view;
  update();
}

void PlayfieldWidget::ShowChanged(const QRegion& changed) {
  const QRegion designed = changed.translated(view_.left, view_.top);
  // The widget's own pixels are the designed ones times the zoom.
  pending_ += zoom_ == 1 ? designed : QTransform::fromScale(zoom_, zoom_).map(designed);
  if (!pendingTimer_.isActive()) pendingTimer_.start();
}

void PlayfieldWidget::ShowPending() {
  pendingTimer_.stop();
  if (pending_.isEmpty()) return;
  repaint(std::exchange(pending_, QRegion()));
}

void PlayfieldWidget::SetZoom(int zoom) {
  if (zoom == zoom_) return;
  zoom_ = zoom;
  update();
}

void PlayfieldWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Nearest-neighbour scaling keeps the pixel art crisp on high-density screens.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (zoom_ != 1) painter.scale(zoom_, zoom_);
  const QImage& pixels = canvas_.Pixels();
  QRect kept;
  QPoint origin;
  if (!pixels.isNull() && view_.width > 0) {
    origin = QPoint(view_.left, view_.top) + canvas_.PixelsOrigin();
    kept = QRect(origin, pixels.size());
  }
  bool drewPixels = false;
  // Each changed rectangle on its own: one image over the bounds of scattered
  // cells would be clipped line by line, and Qt hands a tall clipped drawing
  // to its worker threads, waking all of them for every frame.
  for (const QRect& shown : event->region()) {
    const QRect dirty = DesignedRect(shown, zoom_);
    const QRect target = dirty & kept;
    // Only what the playfield leaves uncovered shows the background.
    if (target != dirty) {
      for (const QRect& uncovered : QRegion(dirty) - QRegion(target)) painter.fillRect(uncovered, palette().window());
    }
    if (target.isEmpty()) continue;
    painter.drawImage(target, pixels, target.translated(-origin));
    drewPixels = true;
  }
  if (drewPixels && reportFirstFrame_) {
    // The wall-clock time, so that a script can tell how long start-up took.
    reportFirstFrame_ = false;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(stderr, "quarzel: first frame at %lld ns\n",
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
  }
}

ViewportFrame::ViewportFrame(QWidget* parent) : QWidget(parent) {
  setGeometry(0, 0, kViewportOuterWidth, kViewportOuterHeight);
}

void ViewportFrame::paintEvent(QPaintEvent*) {
  // A classic two-pixel sunken frame: dark outer and inner top-left lines,
  // light bottom-right ones.
  QPainter p(this);
  ZoomPainter(p, *this);
  const QRect r = DesignedRect(rect(), ZoomOf(this));
  const QPalette& pal = palette();
  p.setPen(pal.color(QPalette::Mid));
  p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
  p.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
  p.setPen(pal.color(QPalette::Light));
  p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
  p.drawLine(r.right(), r.top(), r.right(), r.bottom());
  p.setPen(pal.color(QPalette::Shadow));
  p.drawLine(r.left() + 1, r.top() + 1, r.right() - 2, r.top() + 1);
  p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 2);
  p.setPen(pal.color(QPalette::Midlight));
  p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
  p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
}

}  // namespace quarzel::desktop
