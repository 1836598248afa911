#include "desktop/sprite_canvas.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <random>
#include <vector>

namespace quarzel::desktop {
namespace {

constexpr int kFrames = 4;

// Every frame of every strip a colour of its own, so a wrong copy shows.
std::array<QImage, kStripCount> DistinctStrips() {
  std::array<QImage, kStripCount> strips;
  for (int strip = 0; strip < kStripCount; ++strip) {
    QImage image(kCellSize * kFrames, kCellSize, QImage::Format_RGB32);
    for (int frame = 0; frame < kFrames; ++frame) {
      // Green tells the frames apart (0, 60, 120, 180), red and blue the strips: strip 3 has red
      // 30 and blue 185. The formula holds up to strip 25, with red 250; from 26 on red would pass
      // 255.
      const QColor colour = QColor::fromRgb(10 * strip, 60 * frame, 200 - 5 * strip);
      for (int y = 0; y < kCellSize; ++y) {
        for (int x = 0; x < kCellSize; ++x) {
          // A pattern inside the cell, so that a shifted copy shows too.
          image.setPixel(frame * kCellSize + x, y, x == y ? qRgb(255, 255, 255) : colour.rgb());
        }
      }
    }
    strips[static_cast<std::size_t>(strip)] = image;
  }
  return strips;
}

// The whole playfield as one image, drawn as a plain full-size canvas would.
class WholePlayfield {
 public:
  WholePlayfield(int columns, int rows) : image_(columns * kCellSize, rows * kCellSize, QImage::Format_RGB32) {
    image_.fill(Qt::black);
  }
  void Draw(const std::array<QImage, kStripCount>& strips, int strip, int frame, int x, int y) {
    QPainter painter(&image_);
    painter.drawImage(QPoint(x, y), strips[static_cast<std::size_t>(strip)],
                      QRect(frame * kCellSize, 0, kCellSize, kCellSize));
  }
  const QImage& Image() const { return image_; }

 private:
  QImage image_;
};

struct Playfield {
  Playfield(
      int columnCount, int rowCount, std::function<void(const QRegion&)> refresh = [](const QRegion&) {})
      : strips(DistinctStrips()),
        canvas(strips, std::move(refresh)),
        whole(columnCount, rowCount),
        columns(columnCount),
        rows(rowCount) {
    canvas.ResetPlayfield(columns * kCellSize, rows * kCellSize);
  }
  void Draw(int strip, int frame, int column, int row) {
    canvas.DrawSprite(strip, frame, column * kCellSize, row * kCellSize);
    whole.Draw(strips, strip, frame, column * kCellSize, row * kCellSize);
  }
  // Draws a random sprite into many random cells, as a busy pass would.
  void DrawAtRandom(std::mt19937& dice, int count) {
    for (int i = 0; i < count; ++i) {
      Draw(static_cast<int>(dice() % kStripCount), static_cast<int>(dice() % kFrames),
           static_cast<int>(dice() % static_cast<unsigned>(columns)),
           static_cast<int>(dice() % static_cast<unsigned>(rows)));
    }
  }
  // The kept pixels cover the view's visible part and show there the whole
  // playfield's pixels (cells out of view are copied when they come into it).
  void ExpectPixelsMatch(const PlayfieldView& view, const char* step, ViewportSize viewport = {}) const {
    const QImage& pixels = canvas.Pixels();
    const QRect kept(canvas.PixelsOrigin(), pixels.size());
    const QRect visible =
        QRect(-view.left, -view.top, viewport.width - 2 * kViewportFrame, viewport.height - 2 * kViewportFrame) &
        QRect(0, 0, columns * kCellSize, rows * kCellSize);
    EXPECT_TRUE(kept.contains(visible)) << step;
    EXPECT_EQ(pixels.copy(visible.translated(-kept.topLeft())), whole.Image().copy(visible)) << step;
  }

  std::array<QImage, kStripCount> strips;
  SpriteCanvas canvas;
  WholePlayfield whole;
  int columns;
  int rows;
};

struct FollowCase {
  const char* step;
  int left;
  int top;
};

TEST(SpriteCanvas, KeptPixelsFollowTheViewAndShowEveryCellDrawn) {
  const FollowCase steps[] = {
      {"start", 0, 0},
      {"one scroll step right", -48, 0},
      {"another", -96, 0},
      {"one step down", -96, -48},
      {"a step not on a cell's edge", -100, -61},
      {"the far corner", kViewportInnerWidth - 200 * kCellSize, kViewportInnerHeight - 200 * kCellSize},
      {"back to the middle", -2400, -2400},
      {"one step back left and up", -2352, -2352},
      {"back to the start", 0, 0},
  };
  for (const auto& [columns, rows] : {std::pair{200, 200}, std::pair{22, 17}, std::pair{40, 30}}) {
    Playfield p(columns, rows);
    std::mt19937 dice(static_cast<unsigned>(columns));
    for (const FollowCase& s : steps) {
      // The steps are written for 200 by 200 cells; max stops them at the far edge of a smaller
      // playfield.
      const PlayfieldView view{std::max(s.left, kViewportInnerWidth - columns * kCellSize),
                               std::max(s.top, kViewportInnerHeight - rows * kCellSize), columns * kCellSize,
                               rows * kCellSize};
      // Draws before Follow hit cells in and out of the old view and must show once the view
      // reaches them; draws after it must show without another Follow.
      p.DrawAtRandom(dice, 2000);
      p.canvas.Follow(view);
      p.ExpectPixelsMatch(view, s.step);
      p.DrawAtRandom(dice, 2000);
      p.ExpectPixelsMatch(view, s.step);
    }
  }
}

// A viewport that grows or shrinks (full screen filled with cells) keeps
// every cell drawn, in view and out of it.
TEST(SpriteCanvas, AViewportOfAnotherSizeShowsEveryCellDrawn) {
  struct Step {
    const char* step;
    ViewportSize viewport;
    int left;
    int top;
  };
  const Step steps[] = {
      {"designed", {}, -480, -240},
      {"grown", {964, 604}, -480, -240},
      {"grown, scrolled", {964, 604}, -960, -596},
      {"shrunk back", {}, -960, -596},
      {"grown at the start", {1204, 844}, 0, 0},
      {"back to the designed size", {}, 0, 0},
  };
  Playfield p(80, 50);
  std::mt19937 dice(80);
  for (const Step& s : steps) {
    const PlayfieldView view{s.left, s.top, 80 * kCellSize, 50 * kCellSize};
    p.DrawAtRandom(dice, 500);
    p.canvas.Follow(view, s.viewport);
    p.ExpectPixelsMatch(view, s.step, s.viewport);
    p.DrawAtRandom(dice, 500);
    p.ExpectPixelsMatch(view, s.step, s.viewport);
  }
}

TEST(SpriteCanvas, AScrollStepCopiesOnlyTheCellsItBringsIntoView) {
  Playfield p(200, 200);
  p.canvas.Follow({-2400, -2400, 4800, 4800});
  // From there the view shows 22 columns and 17 rows of cells.
  struct Step {
    int left;
    int top;
    long long copies;
  };
  // At left -2400 the view spans columns 100 to 121, at -2448 columns 102 to 123: two new columns
  // of 17 cells, 34 copies. The test draws no sprite, so cells left as ResetPlayfield made them
  // count as copies too.
  const Step steps[] = {{-2448, -2400, 2 * 17},
                        {-2448, -2448, 2 * 22},
                        {-2448, -2448, 0},
                        // Every cell back in view was in view since it was drawn.
                        {-2400, -2400, 0},
                        {-2352, -2400, 2 * 17}};
  for (const Step& s : steps) {
    const long long before = p.canvas.SpritesCopied();
    p.canvas.Follow({s.left, s.top, 4800, 4800});
    EXPECT_EQ(p.canvas.SpritesCopied() - before, s.copies) << s.left << ", " << s.top;
  }
}

TEST(SpriteCanvas, RefreshShowsOnlyCellsThatChangedInTheKeptPixels) {
  std::vector<QRegion> shown;
  Playfield p(200, 200, [&](const QRegion& r) { shown.push_back(r); });
  p.canvas.Refresh();
  ASSERT_EQ(shown.size(), 1u) << "a new playfield shows once";
  shown.clear();

  struct Case {
    const char* what;
    std::vector<std::array<int, 4>> draws;  // strip, frame, column, row
    std::vector<QRegion> shown;
  };
  // Each case starts from the cells the last one left: the same sprite again is nothing new only
  // because the case before put it at column 2, row 5, which is pixel 48, 120. Follow is not
  // called, so the view is where a new playfield starts, and column 150 lies outside it.
  const Case cases[] = {
      {"nothing drawn", {}, {}},
      {"one cell", {{3, 1, 2, 5}}, {QRect(48, 120, 24, 24)}},
      {"the same sprite again", {{3, 1, 2, 5}}, {}},
      {"two cells apart", {{4, 0, 1, 1}, {4, 0, 3, 2}}, {QRegion(24, 24, 24, 24) + QRegion(72, 48, 24, 24)}},
      {"a run of cells in a row", {{4, 1, 1, 1}, {4, 1, 2, 1}, {4, 1, 3, 1}}, {QRegion(24, 24, 72, 24)}},
      {"a cell under another", {{4, 2, 5, 3}, {4, 2, 5, 4}}, {QRegion(120, 72, 24, 48)}},
      {"runs in three rows",
       {{6, 0, 2, 6}, {6, 0, 3, 6}, {6, 0, 0, 7}, {6, 0, 4, 7}, {6, 0, 1, 8}, {6, 0, 2, 8}, {6, 0, 3, 8}},
       {QRegion(48, 144, 48, 24) + QRegion(0, 168, 24, 24) + QRegion(96, 168, 24, 24) + QRegion(24, 192, 72, 24)}},
      {"a cell out of view", {{5, 2, 150, 150}}, {}},
  };
  for (const Case& c : cases) {
    for (const auto& [strip, frame, column, row] : c.draws) p.Draw(strip, frame, column, row);
    p.canvas.Refresh();
    ASSERT_EQ(shown.size(), c.shown.size()) << c.what;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      // The same pixels, however the region splits them into rectangles.
      EXPECT_TRUE((shown[i] ^ c.shown[i]).isEmpty()) << c.what;
      EXPECT_EQ(shown[i].boundingRect(), c.shown[i].boundingRect()) << c.what;
    }
    shown.clear();
  }
}

}  // namespace
}  // namespace quarzel::desktop
