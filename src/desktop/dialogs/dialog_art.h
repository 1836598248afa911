#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <array>
#include <filesystem>
#include <string_view>

#include "core/ports.h"

namespace quarzel::desktop {

// The pictures of the dialogs. A picture that is missing is a null pixmap,
// so the dialogs work without the artwork.
class DialogArt {
 public:
  explicit DialogArt(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {}

  QPixmap Background() const { return Picture("dialogs/background.png"); }
  QPixmap Emblem() const { return Picture("dialogs/emblem.png"); }
  QPixmap Decoration() const { return Picture("dialogs/decoration.png"); }
  // The game's 32 x 32 icon.
  QPixmap Icon() const { return Picture("icons/quarzel-32.png"); }

  // The first 24 x 24 frame of every sprite strip (0..19 the cell codes, then
  // the player facing left and right) shrunk to 5 x 5 for the level preview.
  std::array<QImage, kStripCount> PreviewThumbnails() const;

 private:
  QPixmap Picture(std::string_view relative) const;

  std::filesystem::path folder_;
};

}  // namespace quarzel::desktop
