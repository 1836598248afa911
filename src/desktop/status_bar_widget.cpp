#include "desktop/status_bar_widget.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "core/artwork.h"
#include "render/status_line.h"
#include "world/world_state.h"

namespace quarzel::desktop {
namespace {

constexpr int kIconWidthCrystal = kStatusCrystalIconSize.width;
constexpr int kIconWidthPlayer = kStatusPlayerIconSize.width;

// Where, with a font, the text before the crystal count and before the lives
// ends; also where the level number ends, which must stay left of the icon.
struct TextMarks {
  int levelEnd;
  int crystalsStart;
  int livesStart;
};

TextMarks MarksFor(const QFont& font) {
  WorldState sample;
  sample.levelNumber = 1;
  sample.lives = 5;
  const QString line = QString::fromStdString(BuildStatusLine(sample));
  const QFontMetrics m(font);
  const auto crystalsAt = static_cast<int>(line.indexOf(QStringLiteral("0000")));
  const auto livesAt = static_cast<int>(line.lastIndexOf(QLatin1Char('5')));
  return {m.horizontalAdvance(QStringLiteral("Level: 1")), m.horizontalAdvance(line.left(crystalsAt)),
          m.horizontalAdvance(line.left(livesAt))};
}

}  // namespace

QFont StatusBarWidget::FitFont() {
  // DejaVu Sans Bold: wide, with Cyrillic, on every Debian desktop, and its
  // measured widths are the drawn ones (the geometric faces of the URW set
  // come in two foundries whose metrics and outlines disagree in Qt).
  const QString family = QStringLiteral("DejaVu Sans");
  // Two free parameters, size and the width of a blank, meet the two marks:
  // the largest size whose counts begin within a few pixels right of their
  // icons wins; the level number must end before the crystal icon.
  const int crystalTarget = kCrystalIconX + kIconWidthCrystal + 1;
  const int livesTarget = kPlayerIconX + kIconWidthPlayer + 1;
  QFont best(family);
  best.setBold(true);
  best.setPixelSize(14);
  double bestMiss = 1e9;
  for (int px = 12; px <= 19; ++px) {
    for (int spacing = -2; spacing <= 8; ++spacing) {
      QFont font(family);
      font.setBold(true);
      font.setPixelSize(px);
      font.setWordSpacing(spacing);
      const TextMarks marks = MarksFor(font);
      if (marks.levelEnd > kCrystalIconX - 4) continue;
      const int crystalMiss = marks.crystalsStart - crystalTarget;
      const int livesMiss = marks.livesStart - livesTarget;
      if (crystalMiss < 0 || livesMiss < 0) continue;
      // Larger text is better; so is a count that sits close to its icon.
      const double miss = crystalMiss + livesMiss - 4.0 * px;
      if (miss < bestMiss) {
        bestMiss = miss;
        best = font;
      }
    }
  }
  return best;
}

StatusBarWidget::StatusBarWidget(QImage crystalIcon, QImage playerIcon, QWidget* parent)
    : QWidget(parent), crystalIcon_(std::move(crystalIcon)), playerIcon_(std::move(playerIcon)), font_(FitFont()) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void StatusBarWidget::ShowLine(const QString& line) {
  if (line == line_) return;
  line_ = line;
  update();
}

void StatusBarWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.fillRect(rect(), Qt::black);
  p.setFont(font_);
  p.setPen(QColor(0, 0, 255));
  const QFontMetrics m(font_);
  p.drawText(0, (kHeight - m.height()) / 2 + m.ascent(), line_);
  // The icons are windows of their own in the bar, so the text never covers them.
  p.drawImage(kCrystalIconX, 0, crystalIcon_);
  p.drawImage(kPlayerIconX, 0, playerIcon_);
}

}  // namespace quarzel::desktop
