#include "desktop/game_window.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMenuBar>

#include "core/artwork.h"
#include "core/texts.h"
#include "desktop/asset_path.h"
#include "desktop/dialogs/dialog_art.h"
#include "desktop/playfield_widget.h"
#include "desktop/status_bar_widget.h"

namespace quarzel::desktop {
namespace {

QImage LoadIcon(const std::filesystem::path& dataFolder, const char* name, IconSize size) {
  QImage image = LoadAssetImage(dataFolder, std::string("icons/") + name);
  if (image.isNull()) {
    image = QImage(size.width, size.height, QImage::Format_RGB32);
    image.fill(Qt::black);
  }
  return image;
}

}  // namespace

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
  setWindowTitle(QString::fromUtf8(kStartCaption));
  setWindowIcon(LoadGameIcon(dataFolder));

  auto* client = new QWidget(this);
  client->setFixedSize(kClientWidth, kClientHeight);
  auto* viewport = new ViewportFrame(client);
  playfield_ = new PlayfieldWidget(canvas_, viewport);
  status_ = new StatusBarWidget(LoadIcon(dataFolder, kStatusCrystalIcon, kStatusCrystalIconSize),
                                LoadIcon(dataFolder, kStatusPlayerIcon, kStatusPlayerIconSize), client);
  status_->setGeometry(0, kClientHeight - StatusBarWidget::kHeight, kClientWidth, StatusBarWidget::kHeight);
  setCentralWidget(client);
  menuBar();  // created now so the fixed size below accounts for it
}

GameWindow::~GameWindow() = default;

void GameWindow::ShowStatus(const QString& line) {
  status_->ShowLine(line);
}

void GameWindow::FollowView(const PlayfieldView& view) {
  canvas_.Follow(view);
  playfield_->Follow(view);
}

void GameWindow::closeEvent(QCloseEvent* event) {
  if (!closed_) {
    closed_ = true;
    if (onClose_) onClose_();
  }
  event->accept();
}

}  // namespace quarzel::desktop
