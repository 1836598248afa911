#include "desktop/status_bar_widget.h"

#include <QFontMetrics>
#include <QPainter>

#include "core/artwork.h"
#include "desktop/zoom.h"
#include "render/status_line.h"
#include "world/world_state.h"

namespace quarzel::desktop {
namespace {

constexpr int kIconWidthCrystal = kStatusCrystalIconSize.width;
constexpr int kIconWidthPlayer = kStatusPlayerIconSize.width;
constexpr int kBarWidth = 528;
// Free pixels kept between an icon and the text beside it.
constexpr int kIconGap = 1;
// Where the crystal count and the lives (their sign position) begin.
constexpr int kCrystalsX = StatusBarWidget::kCrystalIconX + kIconWidthCrystal + kIconGap;
constexpr int kLivesX = StatusBarWidget::kPlayerIconX + kIconWidthPlayer + kIconGap;

// A status line's three parts: up to the level number, the crystal count
// with the score, and the lives from their sign position.
struct Parts {
  QString level;
  QString counts;
  QString lives;
};

Parts SplitLine(const QString& line) {
  // "Level:", a sign position and the digits of the level; a run of blanks;
  // the crystal count, "    $" and the score; a run of blanks; the lives'
  // sign position, digits and a blank.
  constexpr qsizetype kLevelDigits = 7;
  const qsizetype levelEnd = line.indexOf(QLatin1Char(' '), kLevelDigits);
  qsizetype livesStart = line.size() - 2;
  while (livesStart > 0 && line[livesStart].isDigit()) --livesStart;
  if (levelEnd < 0 || livesStart <= levelEnd) return {line, {}, {}};
  qsizetype countsStart = levelEnd;
  while (countsStart < livesStart && line[countsStart] == QLatin1Char(' ')) ++countsStart;
  qsizetype countsEnd = livesStart;
  while (countsEnd > countsStart && line[countsEnd - 1] == QLatin1Char(' ')) --countsEnd;
  return {line.left(levelEnd), line.mid(countsStart, countsEnd - countsStart), line.mid(livesStart)};
}

// The longest counts the bar must show whole: a three-digit level, a
// negative crystal count, a six-digit score with its minus, two-digit lives.
QString LongestLine() {
  WorldState sample;
  sample.levelNumber = 999;
  sample.crystalsNeeded = -9999;
  sample.score = -999999;
  sample.lives = 99;
  return QString::fromStdString(BuildStatusLine(sample));
}

}  // namespace

QFont StatusBarWidget::FitFont() {
  // DejaVu Sans Bold: wide, with Cyrillic, on every Debian desktop, and its
  // measured widths are the drawn ones (the geometric faces of the URW set
  // come in two foundries whose metrics and outlines disagree in Qt).
  const QString family = QStringLiteral("DejaVu Sans");
  // The largest size at which the longest counts end before the next icon
  // and the end of the bar.
  const Parts longest = SplitLine(LongestLine());
  QFont font(family);
  font.setBold(true);
  for (int px = 19; px > 12; --px) {
    font.setPixelSize(px);
    const QFontMetrics m(font);
    if (m.height() <= kHeight && m.horizontalAdvance(longest.level) < kCrystalIconX - kIconGap &&
        kCrystalsX + m.horizontalAdvance(longest.counts) < kPlayerIconX - kIconGap &&
        kLivesX + m.horizontalAdvance(longest.lives) < kBarWidth) {
      break;
    }
  }
  return font;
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
  ZoomPainter(p, *this);
  p.fillRect(DesignedRect(rect(), ZoomOf(this)), Qt::black);
  p.setFont(font_);
  p.setPen(QColor(0, 0, 255));
  const QFontMetrics m(font_);
  // The icons stand in the runs of blanks before the crystal count and the
  // lives; each count begins right of its icon, however long the text before
  // it, so that no digit or minus ever lies under an icon.
  const int baseline = (kHeight - m.height()) / 2 + m.ascent();
  const Parts parts = SplitLine(line_);
  p.drawText(0, baseline, parts.level);
  p.drawText(kCrystalsX, baseline, parts.counts);
  p.drawText(kLivesX, baseline, parts.lives);
  // The icons are windows of their own in the bar, so the text never covers them.
  p.drawImage(kCrystalIconX, 0, crystalIcon_);
  p.drawImage(kPlayerIconX, 0, playerIcon_);
}

}  // namespace quarzel::desktop
