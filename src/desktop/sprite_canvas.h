#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "core/ports.h"
#include "render/playfield_view.h"

namespace quarzel::desktop {

// Loads the sprite strips of the data folder. A strip that is missing or
// unreadable is a plain colour, so the game still shows every cell.
std::array<QImage, kStripCount> LoadSpriteStrips(const std::filesystem::path& dataFolder);

// The playfield: for the game, the sprite and frame drawn last in each cell;
// in pixels, only the part the viewport shows and a margin around it, drawn
// by one opaque 24 x 24 copy per cell. A level of 200 x 200 cells is 4800 x
// 4800 pixels, of which the viewport shows 524 x 397.
class SpriteCanvas : public Canvas {
 public:
  // Cells beyond the visible ones kept in pixels on each side, so that a
  // scroll step of 48 pixels moves the kept pixels only by whole steps. A
  // cell's sprite is copied when the cell is in view, so a step copies only
  // the cells it brings into view that were not in view since they were
  // last drawn.
  static constexpr int kMarginCells = 2;

  // `refresh(region)` is asked to show the cells of `region`, in playfield
  // coordinates, whose pixels changed since the last refresh.
  SpriteCanvas(std::array<QImage, kStripCount> strips, std::function<void(const QRegion&)> refresh);

  void ResetPlayfield(int widthPx, int heightPx) override;
  void DrawSprite(int strip, int frame, int x, int y) override;
  void Refresh() override;

  // Keeps the pixels over the part of the playfield that `view` shows,
  // inside a viewport of `viewport`'s size.
  void Follow(const PlayfieldView& view, ViewportSize viewport = {});

  // The pixels kept, and where their top left corner lies on the playfield.
  const QImage& Pixels() const { return pixels_; }
  QPoint PixelsOrigin() const { return windowCells_.topLeft() * kCellSize; }
  // Sprites copied into the pixels since construction, for the benchmarks.
  long long SpritesCopied() const { return spritesCopied_; }

 private:
  struct DrawnSprite {
    std::uint8_t strip = kNothing;
    std::uint8_t frame = 0;
    bool operator==(const DrawnSprite&) const = default;
  };
  static constexpr std::uint8_t kNothing = 0xFF;  // black, as a new playfield is

  DrawnSprite& Cell(int column, int row) { return cells_[static_cast<std::size_t>(row * columns_ + column)]; }
  // The top left cell of the pixels for `view`.
  QPoint WindowStart(const PlayfieldView& view) const;
  void MarkAllChanged();
  // Copies the sprite of a cell inside windowCells_ into the pixels.
  void Paint(int column, int row);
  std::vector<bool>::reference Painted(int column, int row);
  // The cells `view` shows, inside the window.
  QRect VisibleCells(const PlayfieldView& view) const;
  // The pixels for a viewport of another size, the sprites copied anew as their cells come into view.
  void ResizeWindow(ViewportSize viewport);

  std::array<QImage, kStripCount> strips_;
  std::function<void(const QRegion&)> refresh_;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<DrawnSprite> cells_;
  ViewportSize viewport_;
  QSize keptCells_;    // the most cells the pixels keep across and down
  QRect windowCells_;  // the cells the pixels show
  QImage pixels_;
  QImage spare_;                    // the next pixels while the window moves
  std::vector<bool> changed_;       // for each cell of the window, row by row
  std::vector<bool> painted_;       // the same: its pixels show its sprite
  std::vector<bool> sparePainted_;  // the next flags while the window moves
  QRect visibleCells_;              // the cells in view, inside windowCells_
  std::vector<QRect> runs_;         // a refresh's runs of changed cells; its storage serves the next
  bool anyChanged_ = false;
  long long spritesCopied_ = 0;
};

}  // namespace quarzel::desktop
