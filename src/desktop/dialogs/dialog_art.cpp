/*
 * Loads the dialogs' pictures from the data folder at each call, and cuts and shrinks the sprite
 * frames for the level preview, so callers keep the results they need again.
 */
#include "desktop/dialogs/dialog_art.h"

#include "desktop/asset_path.h"
#include "desktop/sprite_canvas.h"
#include "world/level_list.h"
#include "world/text_codec.h"

namespace quarzel::desktop {

QPixmap DialogArt::Picture(std::string_view relative) const {
  return QPixmap::fromImage(LoadAssetImage(folder_, relative));
}

std::array<QImage, kStripCount> DialogArt::PreviewThumbnails() const {
  const std::array<QImage, kStripCount> strips = LoadSpriteStrips(folder_);
  std::array<QImage, kStripCount> thumbnails;
  // Each frame is cut out before scaling, so its neighbours in the strip do not blend into its
  // edge; a null strip passes through as a null thumbnail.
  for (std::size_t i = 0; i < strips.size(); ++i) {
    // Smooth scaling averages the frame, so thin details still tint the cell.
    thumbnails[i] = strips[i]
                        .copy(0, 0, kCellSize, kCellSize)
                        .scaled(kPreviewCellSize, kPreviewCellSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_RGB32);
  }
  return thumbnails;
}

}  // namespace quarzel::desktop
