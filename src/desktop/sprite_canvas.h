#pragma once

#include <QImage>
#include <array>
#include <filesystem>
#include <functional>

#include "core/ports.h"

namespace quarzel::desktop {

// Loads the sprite strips of the data folder. A strip that is missing or
// unreadable is a plain colour, so the game still shows every cell.
std::array<QImage, kStripCount> LoadSpriteStrips(const std::filesystem::path& dataFolder);

// The playfield image, drawn by one opaque 24 x 24 copy per cell.
class SpriteCanvas : public Canvas {
 public:
  SpriteCanvas(std::array<QImage, kStripCount> strips, std::function<void()> refresh);

  void ResetPlayfield(int widthPx, int heightPx) override;
  void DrawSprite(int strip, int frame, int x, int y) override;
  void Refresh() override { refresh_(); }

  const QImage& Playfield() const { return playfield_; }
  const QImage& Strip(int strip) const { return strips_[static_cast<std::size_t>(strip)]; }

 private:
  std::array<QImage, kStripCount> strips_;
  QImage playfield_;
  std::function<void()> refresh_;
};

}  // namespace quarzel::desktop
