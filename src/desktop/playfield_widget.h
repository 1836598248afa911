#pragma once

#include <QRegion>
#include <QTimer>
#include <QWidget>

#include "render/playfield_view.h"

namespace quarzel::desktop {

class SpriteCanvas;

// The visible part of the playfield image, inside the viewport's frame. The
// core decides where the playfield lies; this widget only follows.
class PlayfieldWidget : public QWidget {
  Q_OBJECT

 public:
  PlayfieldWidget(const SpriteCanvas& canvas, QWidget* parent);

  // Moves the picture to the core's offset; repaints only when it moved.
  void Follow(const PlayfieldView& view);
  // Repaints the part of the playfield that changed (playfield coordinates),
  // at the next ShowPending or else when the event loop next runs.
  void ShowChanged(const QRegion& changed);
  // Paints what changed since the last paint, now. A repaint asked for with
  // update() would be posted to the window and wake the event loop once more
  // for every frame, for nothing: the game's loop paints right after its pass.
  void ShowPending();
  // The window's zoom, told by the window whenever it changes, so that no
  // frame looks it up.
  void SetZoom(int zoom);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const SpriteCanvas& canvas_;
  PlayfieldView view_;
  int zoom_ = 1;
  QRegion pending_;                // widget pixels changed and not yet painted
  QTimer pendingTimer_;            // paints them when no ShowPending comes first, in a dialog's loop say
  bool reportFirstFrame_ = false;  // QUARZEL_REPORT_FIRST_FRAME=1, for bench/game_cost.sh
};

// The sunken frame around the playfield: 528 x 401 outside, 524 x 397 inside.
class ViewportFrame : public QWidget {
  Q_OBJECT

 public:
  explicit ViewportFrame(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace quarzel::desktop
