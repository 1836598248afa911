// The status bar's counters drawn on the offscreen platform: whatever value
// each holds, no part of its text lies under an icon or off the bar.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <string>

#include "desktop/status_bar_widget.h"
#include "render/status_line.h"
#include "world/world_state.h"

namespace quarzel {
namespace {

using desktop::StatusBarWidget;

constexpr int kBarWidth = 528;
constexpr int kCrystalIconWidth = 24;
constexpr int kPlayerIconWidth = 20;

// Icons that let the text show through, so that text under them is seen.
QImage SeeThroughIcon(int width) {
  QImage icon(width, StatusBarWidget::kHeight, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  return icon;
}

bool IsText(QRgb pixel) {
  return qBlue(pixel) > 64 && qRed(pixel) < 64 && qGreen(pixel) < 64;
}

// The columns in [from, to) that hold text pixels, as "x..y" spans.
std::string TextColumns(const QImage& bar, int from, int to) {
  std::string spans;
  int spanStart = -1;
  for (int x = from; x <= to; ++x) {
    bool text = false;
    for (int y = 0; x < to && y < bar.height() && !text; ++y) text = IsText(bar.pixel(x, y));
    if (text && spanStart < 0) spanStart = x;
    if (!text && spanStart >= 0) {
      spans += std::to_string(spanStart) + ".." + std::to_string(x - 1) + " ";
      spanStart = -1;
    }
  }
  return spans;
}

int TextPixelsInRow(const QImage& bar, int y) {
  int count = 0;
  for (int x = 0; x < bar.width(); ++x) count += IsText(bar.pixel(x, y)) ? 1 : 0;
  return count;
}

struct Counters {
  const char* name;
  std::int16_t level;
  std::int16_t crystals;
  std::int32_t score;
  std::int32_t lives;
};

TEST(StatusBar, EveryCountStaysBesideTheIconsAndOnTheBar) {
  const Counters cases[] = {
      {"a game's start", 1, 12, 0, 5},
      {"the last life lost", 1, 12, 0, -1},
      {"a three-digit level", 999, 12, 345, 5},
      {"a level before the first", -99, 12, 0, 5},
      {"a negative crystal count", 1, -9999, 0, 5},
      {"a six-digit score", 1, 0, 999999, 5},
      {"a negative score", 1, 0, -999999, 5},
      {"many lives", 1, 0, 0, 99},
      {"everything at its longest", 999, -9999, -999999, 99},
      {"everything at its longest, the last life lost", 999, -9999, -999999, -1},
  };
  for (const Counters& c : cases) {
    SCOPED_TRACE(c.name);
    WorldState world;
    world.levelNumber = c.level;
    world.crystalsNeeded = c.crystals;
    world.score = c.score;
    world.lives = c.lives;
    StatusBarWidget bar(SeeThroughIcon(kCrystalIconWidth), SeeThroughIcon(kPlayerIconWidth), nullptr);
    bar.resize(kBarWidth, StatusBarWidget::kHeight);
    bar.ShowLine(QString::fromStdString(BuildStatusLine(world)));
    const QImage image = bar.grab().toImage();
    ASSERT_EQ(image.width(), kBarWidth);

    const int crystalIcon = StatusBarWidget::kCrystalIconX;
    const int playerIcon = StatusBarWidget::kPlayerIconX;
    EXPECT_EQ(TextColumns(image, crystalIcon - 1, crystalIcon + kCrystalIconWidth + 1), "")
        << "text under the crystal icon";
    EXPECT_EQ(TextColumns(image, playerIcon - 1, playerIcon + kPlayerIconWidth + 1), "")
        << "text under the figure icon";
    EXPECT_EQ(TextColumns(image, kBarWidth - 2, kBarWidth), "") << "text runs off the bar";
    EXPECT_EQ(TextPixelsInRow(image, 0), 0) << "text cut at the top";
    EXPECT_EQ(TextPixelsInRow(image, image.height() - 1), 0) << "text cut at the bottom";
    // Each count is drawn: the text right of the figure is the lives.
    EXPECT_NE(TextColumns(image, playerIcon + kPlayerIconWidth + 1, kBarWidth - 2), "") << "no lives shown";
  }
}

}  // namespace
}  // namespace quarzel
