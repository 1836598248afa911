#pragma once

#include <QMainWindow>
#include <filesystem>
#include <functional>

#include "desktop/sprite_canvas.h"
#include "render/playfield_view.h"

namespace quarzel::desktop {

class PlayfieldWidget;
class StatusBarWidget;

// The game's one main window: menu bar, the viewport with the playfield and
// the status bar, 528 x 428 pixels inside, fixed size.
class GameWindow : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = kViewportOuterWidth;
  static constexpr int kClientHeight = 428;

  explicit GameWindow(const std::filesystem::path& dataFolder);
  ~GameWindow() override;

  SpriteCanvas& Canvas() { return canvas_; }
  void SetCaption(const QString& caption) { setWindowTitle(caption); }
  void ShowStatus(const QString& line);
  void FollowView(const PlayfieldView& view);

  // Called once when the window is closed, by its close control or Exit.
  void OnClose(std::function<void()> handler) { onClose_ = std::move(handler); }
  bool IsClosed() const { return closed_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  SpriteCanvas canvas_;
  PlayfieldWidget* playfield_ = nullptr;
  StatusBarWidget* status_ = nullptr;
  std::function<void()> onClose_;
  bool closed_ = false;
};

// The game's icon in every size the data folder holds.
QIcon LoadGameIcon(const std::filesystem::path& dataFolder);

}  // namespace quarzel::desktop
