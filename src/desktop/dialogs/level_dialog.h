#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "core/ports.h"
#include "desktop/dialogs/dialog_look.h"

class QCheckBox;
class QListWidget;

namespace quarzel {
struct LevelPreview;
}  // namespace quarzel

namespace quarzel::desktop {

// The small map of a level: keeps what is drawn until it is cleared.
class PreviewBox : public QWidget {
  Q_OBJECT
 public:
  explicit PreviewBox(QWidget* parent);
  const QImage& Image() const { return image_; }
  void Draw(const LevelPreview& preview, const std::array<QImage, kStripCount>& thumbnails);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
};

// The level chooser's client area, the largest of the game's dialogs.
inline constexpr QSize kLevelDialogSize(580, 455);

// The level chooser ("Выберите уровень"): the pack's levels with a preview of
// the selected one.
class LevelDialog : public GameDialog {
  Q_OBJECT
 public:
  // `marks` follow the entries of the levels the player completed, in turn.
  LevelDialog(QWidget* parent, const DialogArt& art, std::filesystem::path packFile, std::int16_t levelNumber,
              const QStringList& marks = {});

  // The level to load, set by OK: the selected entry's number, 0 when none.
  std::optional<std::int16_t> ChosenLevel() const { return chosen_; }
  const QImage& PreviewImage() const { return preview_->Image(); }
  QString PreviewCaption() const;

 protected:
  // Return and Enter act as OK, Escape as Cancel, as in the pack chooser.
  bool KeyPressed(QKeyEvent& event) override;

 private:
  void EntryChosen(int row);
  void Accept();

  std::filesystem::path packFile_;
  std::array<QImage, kStripCount> thumbnails_;
  QListWidget* list_;
  PreviewBox* preview_;
  QLabel* caption_;
  QCheckBox* previewTick_;
  int previewedRow_ = -1;
  std::optional<std::int16_t> chosen_;
};

}  // namespace quarzel::desktop
