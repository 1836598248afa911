#include "desktop/game_window.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <algorithm>

#include "core/artwork.h"
#include "core/texts.h"
#include "desktop/asset_path.h"
#include "desktop/dialogs/dialog_art.h"
#include "desktop/dialogs/level_dialog.h"
#include "desktop/playfield_widget.h"
#include "desktop/status_bar_widget.h"
#include "desktop/texts.h"
#include "desktop/zoom.h"

namespace quarzel::desktop {
namespace {

// An icon that cannot be loaded becomes a black rectangle of the expected size, so the status bar
// gets an image either way.
QImage LoadIcon(const std::filesystem::path& dataFolder, const char* name, IconSize size) {
  QImage image = LoadAssetImage(dataFolder, std::string("icons/") + name);
  if (image.isNull()) {
    image = QImage(size.width, size.height, QImage::Format_RGB32);
    image.fill(Qt::black);
  }
  return image;
}

// The frame a window manager puts around a window, guessed as Qt guesses it
// until the window shows with its own.
constexpr QSize kGuessedFrame(10, 40);

}  // namespace

// Holds the window's content; in full screen, or in a window made larger
// than its content, it fills the room with black and keeps the content in
// its middle.
class Stage : public QWidget {
 public:
  // With this attribute Qt does not erase the background first, so paintEvent() has to cover the
  // whole area itself.
  explicit Stage(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

  // On a stage 1920 wide, content 1584 wide moves to x = 168.
  void CentreContent() {
    for (QWidget* content : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // A screen too small for the content shows its top left part.
      content->move(std::max(0, (width() - content->width()) / 2), std::max(0, (height() - content->height()) / 2));
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::black); }
  void resizeEvent(QResizeEvent*) override { CentreContent(); }
};

QIcon LoadGameIcon(const std::filesystem::path& dataFolder) {
  QIcon icon;
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    const QImage image = LoadAssetImage(dataFolder, "icons/quarzel-" + std::to_string(size) + ".png");
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

GameWindow::GameWindow(const std::filesystem::path& dataFolder)
    : QMainWindow(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                               Qt::MSWindowsFixedSizeDialogHint),
      canvas_(LoadSpriteStrips(dataFolder), [this](const QRegion& changed) {
        if (playfield_ != nullptr) playfield_->ShowChanged(changed);
      }) {
  setWindowTitle(Texts::tr(kStartCaption));
  setWindowIcon(LoadGameIcon(dataFolder));

  stage_ = new Stage(this);
  stage_->setMinimumSize(kClientWidth, kClientHeight);
  client_ = new QWidget(stage_);
  // The window's own colour shows between the viewport and the status bar, also on the black stage.
  client_->setAutoFillBackground(true);
  client_->setFixedSize(kClientWidth, kClientHeight);
  viewportFrame_ = new ViewportFrame(client_);
  playfield_ = new PlayfieldWidget(canvas_, viewportFrame_);
  status_ = new StatusBarWidget(LoadIcon(dataFolder, kStatusCrystalIcon, kStatusCrystalIconSize),
                                LoadIcon(dataFolder, kStatusPlayerIcon, kStatusPlayerIconSize), client_);
  status_->setGeometry(0, kClientHeight - StatusBarWidget::kHeight, kClientWidth, StatusBarWidget::kHeight);
  setCentralWidget(stage_);
  menuBar();  // created now so the fixed size below accounts for it
  AddViewShortcuts();
}

GameWindow::~GameWindow() = default;

void GameWindow::ShowStatus(const QString& line) {
  status_->ShowLine(line);
}

void GameWindow::FollowView(const PlayfieldView& view, ViewportSize viewport) {
  LayOutViewport(viewport);
  canvas_.Follow(view, viewport);
  playfield_->Follow(view);
  playfield_->ShowPending();
}

ViewportRoom GameWindow::Room() const {
  if (!fullScreen_ || !fillView_) return {};
  // The stage in designed pixels, less the frame, the gap and the status bar below.
  const int zoom = ZoomOf(this);
  const int across = stage_->width() / zoom - 2 * kViewportFrame;
  const int down = stage_->height() / zoom - 2 * kViewportFrame - (kClientHeight - kViewportOuterHeight);
  return {std::max(0, across / kCellSize), std::max(0, down / kCellSize)};
}

void GameWindow::LayOutViewport(ViewportSize viewport) {
  if (viewport == viewport_) return;
  viewport_ = viewport;
  // Laid out anew at the designed size, then zoomed again.
  const int zoom = ZoomOf(this);
  ApplyZoom(*client_, 1);
  ForgetDesign(*client_);
  const int below = kClientHeight - kViewportOuterHeight;
  viewportFrame_->setGeometry(0, 0, viewport.width, viewport.height);
  playfield_->setGeometry(kViewportFrame, kViewportFrame, viewport.width - 2 * kViewportFrame,
                          viewport.height - 2 * kViewportFrame);
  status_->setGeometry(0, viewport.height + below - StatusBarWidget::kHeight, viewport.width, StatusBarWidget::kHeight);
  client_->setFixedSize(viewport.width, viewport.height + below);
  ApplyZoom(*client_, zoom);
  if (!fullScreen_) stage_->setMinimumSize(client_->size());
  stage_->CentreContent();
  if (!fullScreen_ && isVisible()) FitToContent();
}

void GameWindow::FitToContent() {
  // setFixedSize() pins both limits, so the previous ones are lifted before the new size is set.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  setFixedSize(sizeHint());
}

void GameWindow::SetZoom(int zoom) {
  windowZoom_ = FittingZoom(zoom);
  if (!fullScreen_) ShowAtZoom(windowZoom_);
}

int GameWindow::DesignedMenuHeight() const {
  return menuBar()->sizeHint().height() / ZoomOf(this);
}

int GameWindow::LargestZoomOnScreen(QSize windowArea) const {
  const QScreen* shown = screen();
  if (shown == nullptr) return kMaxZoom;
  // The level chooser is the largest dialog; it opens in a frame like the window's.
  const QSize frame = isVisible() && !fullScreen_ ? frameGeometry().size() - size() : kGuessedFrame;
  const int dialogZoom = LargestZoomFitting(shown->availableGeometry().size() - frame, kLevelDialogSize);
  return std::min(LargestZoomFitting(windowArea, QSize(kClientWidth, kClientHeight + DesignedMenuHeight())),
                  dialogZoom);
}

int GameWindow::FittingZoom(int zoom) const {
  const QScreen* shown = screen();
  if (shown == nullptr) return ClampZoom(zoom);
  const QSize frame = isVisible() ? frameGeometry().size() - size() : kGuessedFrame;
  return std::min(ClampZoom(zoom), LargestZoomOnScreen(shown->availableGeometry().size() - frame));
}

void GameWindow::SetFullScreenMode(bool on) {
  if (on == fullScreen_) return;
  fullScreen_ = on;
  leaveFullScreen_->setEnabled(on);
  if (on) {
    const QScreen* shown = screen();
    const QRect screenArea = shown != nullptr ? shown->geometry() : geometry();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    ShowAtZoom(FullScreenZoom());
    stage_->setMinimumSize(0, 0);
    showFullScreen();
    // Without a window manager nobody else makes the window as large as the screen.
    setGeometry(screenArea);
  } else {
    // A window shows the designed viewport.
    LayOutViewport({});
    showNormal();
    ShowAtZoom(windowZoom_);
  }
}

int GameWindow::FullScreenZoom() const {
  const QScreen* shown = screen();
  const int largest = LargestZoomOnScreen(shown != nullptr ? shown->geometry().size() : size());
  // Filled with cells, the screen shows more of them at the window's zoom;
  // else the designed view is as large as it fits.
  return fillView_ ? std::min(windowZoom_, largest) : largest;
}

void GameWindow::SetFillView(bool on) {
  if (on == fillView_) return;
  fillView_ = on;
  if (fullScreen_) ShowAtZoom(FullScreenZoom());
}

void GameWindow::ShowIn(WindowView view) {
  fillView_ = view.fill;
  SetZoom(view.zoom);
  FitToContent();
  if (view.fullScreen) {
    SetFullScreenMode(true);
  } else {
    show();
  }
}

void GameWindow::ShowAtZoom(int zoom) {
  SetWindowZoom(*this, zoom);
  playfield_->SetZoom(zoom);
  ApplyZoom(*client_, zoom);
  // The menus' texts grow with the window; the menus themselves stay as they are.
  ApplyFontZoom(*menuBar(), zoom);
  for (QWidget* menu : menuBar()->findChildren<QMenu*>()) ApplyFontZoom(*menu, zoom);
  if (onZoomShown_) onZoomShown_(zoom);
  // The window keeps its size, but a window manager that sizes it anyway
  // (a tiling one) gets the content centred on black, as in full screen.
  if (!fullScreen_) stage_->setMinimumSize(client_->size());
  stage_->CentreContent();
  if (!fullScreen_ && isVisible()) FitToContent();
}

void GameWindow::ChooseView(int zoom, bool fullScreen) {
  zoom = FittingZoom(zoom);
  if (zoom == windowZoom_ && fullScreen == fullScreen_) return;
  const ViewChange change = fullScreen != fullScreen_ ? ViewChange::FullScreen : ViewChange::Zoom;
  SetZoom(zoom);
  SetFullScreenMode(fullScreen);
  if (fullScreen_ && change == ViewChange::Zoom) ShowAtZoom(FullScreenZoom());
  if (onViewChosen_) onViewChosen_(change);
}

void GameWindow::StepZoom(int step) {
  // Full screen has its own zoom, the largest that fits, unless it is filled with cells.
  if (!fullScreen_ || fillView_) ChooseView(windowZoom_ + step, fullScreen_);
}

void GameWindow::SwitchFillView() {
  SetFillView(!fillView_);
  if (onViewChosen_) onViewChosen_(ViewChange::Fill);
}

void GameWindow::AddViewShortcuts() {
  struct ViewKey {
    QKeySequence keys;
    std::function<void()> act;
  };
  const ViewKey viewKeys[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { StepZoom(1); }},
      {QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { StepZoom(1); }},
      {QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { StepZoom(-1); }},
      {QKeySequence(Qt::Key_F11), [this] { ChooseView(windowZoom_, !fullScreen_); }},
      {QKeySequence(Qt::SHIFT | Qt::Key_F11), [this] { SwitchFillView(); }},
  };
  for (const ViewKey& key : viewKeys) {
    auto* shortcut = new QShortcut(key.keys, this);
    connect(shortcut, &QShortcut::activated, this, key.act);
  }
  // Escape belongs to the window only in full screen; otherwise it stays as it was.
  leaveFullScreen_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  leaveFullScreen_->setEnabled(false);
  connect(leaveFullScreen_, &QShortcut::activated, this, [this] { ChooseView(windowZoom_, false); });
}

void GameWindow::closeEvent(QCloseEvent* event) {
  if (!closed_) {
    // Set before the handler runs, so a handler that closes the window again does not get called a
    // second time.
    closed_ = true;
    if (onClose_) onClose_();
  }
  event->accept();
}

}  // namespace quarzel::desktop
