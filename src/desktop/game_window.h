#pragma once

#include <QMainWindow>
#include <filesystem>
#include <functional>

#include "desktop/sprite_canvas.h"
#include "render/playfield_view.h"

class QShortcut;

namespace quarzel::desktop {

class PlayfieldWidget;
class ViewportFrame;
class Stage;
class StatusBarWidget;

// How the player sees the game: the zoom of the window mode, and whether
// the window fills the screen.
struct WindowView {
  int zoom = 1;
  bool fullScreen = false;
  bool fill = false;  // full screen shows as many cells as fit at the zoom
};

// The game's one main window: menu bar, the viewport with the playfield and
// the status bar, 528 x 428 pixels inside, fixed size; in full screen filled
// with cells the viewport is as large as the game's room for it makes it.
class GameWindow : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = kViewportOuterWidth;
  static constexpr int kClientHeight = 428;

  explicit GameWindow(const std::filesystem::path& dataFolder);
  ~GameWindow() override;

  SpriteCanvas& Canvas() { return canvas_; }
  // The window's own size for its content at the current zoom.
  void FitToContent();
  void SetCaption(const QString& caption) { setWindowTitle(caption); }
  void ShowStatus(const QString& line);
  // Shows the playfield as `view` places it, in a viewport of `viewport`'s
  // size, and paints what was drawn since the last call now: the game's loop
  // calls it after each pass.
  void FollowView(const PlayfieldView& view, ViewportSize viewport = {});
  // The room the window has for the viewport: in full screen filled with
  // cells, the whole cells that fit; else none, the designed viewport.
  ViewportRoom Room() const;

  // Called once when the window is closed, by its close control or Exit.
  void OnClose(std::function<void()> handler) { onClose_ = std::move(handler); }
  bool IsClosed() const { return closed_; }

  // Zoom of the window mode, 1 to 4 times the designed size, and never
  // larger than the window and its dialogs fit on the screen.
  int Zoom() const { return windowZoom_; }
  void SetZoom(int zoom);
  // Full screen: the largest zoom that fits (its dialogs too), centred on
  // black, menu bar on top.
  bool IsFullScreenMode() const { return fullScreen_; }
  void SetFullScreenMode(bool on);
  // Full screen filled with as many cells as fit, at the window's zoom.
  bool IsFillView() const { return fillView_; }
  void SetFillView(bool on);
  WindowView View() const { return {windowZoom_, fullScreen_, fillView_}; }
  // Shows the window for the first time, in `view`.
  void ShowIn(WindowView view);
  // Called whenever the window is shown at another zoom, with the zoom.
  void OnZoomShown(std::function<void(int)> handler) { onZoomShown_ = std::move(handler); }
  // Called after the player changed the zoom or the full screen mode by a key.
  enum class ViewChange { Zoom, FullScreen, Fill };
  void OnViewChosen(std::function<void(ViewChange)> handler) { onViewChosen_ = std::move(handler); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowAtZoom(int zoom);
  int DesignedMenuHeight() const;
  // The largest zoom at which the content fits into `windowArea` and the
  // largest dialog, in its frame, on the screen.
  int LargestZoomOnScreen(QSize windowArea) const;
  // `zoom` within 1 to 4 and no larger than the window, in its frame, fits on the screen.
  int FittingZoom(int zoom) const;
  void AddViewShortcuts();
  void ChooseView(int zoom, bool fullScreen);
  void StepZoom(int step);
  void SwitchFillView();
  int FullScreenZoom() const;
  void LayOutViewport(ViewportSize viewport);

  SpriteCanvas canvas_;
  ViewportFrame* viewportFrame_ = nullptr;
  PlayfieldWidget* playfield_ = nullptr;
  StatusBarWidget* status_ = nullptr;
  Stage* stage_ = nullptr;
  QShortcut* leaveFullScreen_ = nullptr;
  QWidget* client_ = nullptr;
  int windowZoom_ = 1;
  bool fullScreen_ = false;
  bool fillView_ = false;
  ViewportSize viewport_;
  std::function<void(int)> onZoomShown_;
  std::function<void(ViewChange)> onViewChosen_;
  std::function<void()> onClose_;
  bool closed_ = false;
};

// The game's icon in every size the data folder holds.
QIcon LoadGameIcon(const std::filesystem::path& dataFolder);

}  // namespace quarzel::desktop
