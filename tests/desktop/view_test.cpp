#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "desktop/desktop_options.h"
#include "desktop/dialogs/level_dialog.h"
#include "desktop/dialogs/text_dialogs.h"
#include "desktop/game_window.h"
#include "desktop/playfield_widget.h"
#include "desktop/sprite_canvas.h"
#include "desktop/status_bar_widget.h"
#include "desktop/zoom.h"
#include "desktop_test_support.h"
#include "scratch_folder.h"

namespace quarzel::desktop {
namespace {

// A window with a few sprites drawn, shown at `zoom`.
class ShownWindow {
 public:
  // 22 by 17 cells make 528 by 408 pixels, a little more than the 524 by 397 that the playfield
  // widget shows at zoom 1.
  explicit ShownWindow(int zoom) : window_(TestAssetsFolder()) {
    window_.Canvas().ResetPlayfield(22 * kCellSize, 17 * kCellSize);
    for (int strip = 0; strip < kStripCount; ++strip)
      window_.Canvas().DrawSprite(strip, 0, strip * kCellSize, kCellSize);
    window_.FollowView({0, 0, 22 * kCellSize, 17 * kCellSize});
    window_.SetZoom(zoom);
    window_.FitToContent();
    window_.show();
    // An ASSERT would not compile here: it returns a void value, which C++ forbids in a
    // constructor. A failure is therefore reported and the test goes on.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }
  GameWindow& Window() { return window_; }
  // The central widget is the stage, which can be larger than the content in full screen; its
  // direct child is the part that is zoomed and centred.
  QWidget* Content() { return window_.centralWidget()->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly); }
  PlayfieldWidget* Playfield() { return window_.findChild<PlayfieldWidget*>(); }

 private:
  GameWindow window_;
};

TEST(Zoom, WindowIsAWholeMultipleOfItsDesignedSize) {
  for (int zoom = kMinZoom; zoom <= kMaxZoom; ++zoom) {
    ShownWindow shown(zoom);
    GameWindow& window = shown.Window();
    EXPECT_EQ(window.Zoom(), zoom);
    EXPECT_EQ(shown.Content()->size(), QSize(528 * zoom, 428 * zoom)) << zoom;
    // At zoom 3 the content is 1584 by 1284. The menu bar is outside that multiple, so its height
    // is added as measured.
    EXPECT_EQ(window.size(), QSize(528 * zoom, 428 * zoom + window.menuBar()->height())) << zoom;
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "the window keeps a fixed size at " << zoom;
    const auto* status = window.findChild<StatusBarWidget*>();
    EXPECT_EQ(status->geometry(), QRect(0, 403 * zoom, 528 * zoom, 25 * zoom)) << zoom;
    EXPECT_EQ(shown.Playfield()->geometry(), QRect(2 * zoom, 2 * zoom, 524 * zoom, 397 * zoom)) << zoom;
  }
}

TEST(Zoom, PlayfieldPixelsAreTheDesignedPixelsRepeated) {
  // Also with Qt's own scaling (QT_SCALE_FACTOR): each pixel of the
  // playfield image becomes a square of whole screen pixels whenever the
  // zoom times that scale is whole.
  for (int zoom = kMinZoom; zoom <= kMaxZoom; ++zoom) {
    ShownWindow shown(zoom);
    const QImage picture = shown.Playfield()->grab().toImage();
    // With a device pixel ratio of 1.5, zoom 1 gives 1.5 and is skipped, while zoom 2 gives 3 and
    // is compared.
    const double scale = zoom * picture.devicePixelRatio();
    if (scale != std::floor(scale)) continue;
    const SpriteCanvas& canvas = shown.Window().Canvas();
    // The view begins at the playfield's point 0, 0 and the kept image at PixelsOrigin, so the
    // negated origin is where that point lies inside the image.
    const QImage designed = canvas.Pixels().copy(QRect(-canvas.PixelsOrigin(), QSize(524, 397)));
    const QImage expected = designed.scaled(designed.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_EQ(picture.convertToFormat(expected.format()), expected) << zoom << " at " << picture.devicePixelRatio();
  }
}

// The playfield as the window's last paints left it. A grab paints the
// whole widget anew; only the window's own pixels keep a part that a repaint
// missed.
QImage PlayfieldOnScreen(GameWindow& window, PlayfieldWidget& playfield) {
  const QImage all = window.screen()->grabWindow(window.winId()).toImage();
  return all.copy(QRect(playfield.mapTo(&window, QPoint(0, 0)), playfield.size()));
}

TEST(Zoom, ChangedCellsAreShownWhereTheyLie) {
  struct Cell {
    int strip;
    int column;
    int row;
  };
  // Cells away from the top left corner, where a repaint in designed
  // instead of zoomed pixels would miss them, and one at the corner.
  const Cell changes[] = {{kStripCount - 1, 20, 15}, {0, 11, 8}, {2, 21, 16}, {3, 0, 0}};
  // The offscreen platform hands out a scaled window's pixels only as far as
  // its unscaled size reaches.
  if (qApp->devicePixelRatio() != 1) GTEST_SKIP() << "only without Qt's own scaling";
  // One window, its zoom changed while it is shown, up, down and back to 1.
  ShownWindow shown(kMinZoom);
  int round = 0;
  for (const int zoom : {1, 3, 2, 4, 1}) {
    shown.Window().SetZoom(zoom);
    QCoreApplication::processEvents();
    SpriteCanvas& canvas = shown.Window().Canvas();
    // Another sprite in each round, so that every cell changes.
    ++round;
    for (const Cell& c : changes) {
      canvas.DrawSprite((c.strip + round) % kStripCount, 0, c.column * kCellSize, c.row * kCellSize);
    }
    canvas.Refresh();
    QCoreApplication::processEvents();
    const QImage picture = PlayfieldOnScreen(shown.Window(), *shown.Playfield());
    const QImage designed = canvas.Pixels().copy(QRect(-canvas.PixelsOrigin(), QSize(524, 397)));
    const QImage expected = designed.scaled(designed.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_EQ(picture.convertToFormat(expected.format()), expected) << "at zoom " << zoom;
  }
}

TEST(Zoom, BackToOneGivesTheDesignedWindowAgain) {
  ShownWindow shown(1);
  const QImage before = shown.Window().grab().toImage();
  const QFont designedMenuFont = shown.Window().menuBar()->font();
  // Goes down and up between the zooms before it returns to 1, so sizes or fonts worked out from
  // the current zoom instead of the designed one would show their rounding.
  for (const int zoom : {3, 2, 4, 1}) shown.Window().SetZoom(zoom);
  EXPECT_EQ(shown.Window().grab().toImage(), before);
  EXPECT_EQ(shown.Window().menuBar()->font(), designedMenuFont);
}

TEST(Zoom, MenuTextGrowsWithTheWindow) {
  ShownWindow shown(1);
  const int designed = shown.Window().menuBar()->fontMetrics().height();
  shown.Window().SetZoom(3);
  // Font sizes are rounded, so the text may fall up to 3 pixels short of three times its height.
  EXPECT_GE(shown.Window().menuBar()->fontMetrics().height(), 3 * designed - 3);
}

TEST(Zoom, DialogTakesTheZoomOfItsWindow) {
  ShownWindow shown(1);
  MessageDialog designed(nullptr, TestDialogArt());
  designed.SetTitle("Решение");
  designed.SetText("Соберите всё");
  const QList<QWidget*> designedChildren = designed.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (const int zoom : {2, 3}) {
    shown.Window().SetZoom(zoom);
    MessageDialog dialog(&shown.Window(), TestDialogArt());
    dialog.SetTitle("Решение");
    dialog.SetText("Соберите всё");
    dialog.show();
    EXPECT_EQ(dialog.size(), designed.size() * zoom);
    const QList<QWidget*> children = dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(children.size(), designedChildren.size());
    // Children are listed in the order they were made, the same for two dialogs of one class, so
    // equal indexes mean the same widget. Corner and size are scaled separately because QRect's
    // right edge is left + width - 1: left 2 and width 10 must become 4 and 20.
    for (qsizetype i = 0; i < children.size(); ++i) {
      const QRect d = designedChildren[i]->geometry();
      EXPECT_EQ(children[i]->geometry(), QRect(d.topLeft() * zoom, d.size() * zoom))
          << children[i]->objectName().toStdString() << " at " << zoom;
    }
    // Pictures are scaled by nearest neighbour, so they stay sharp.
    const auto* emblem = dialog.findChild<QLabel*>("Image3");
    const QImage designedPicture = designed.findChild<QLabel*>("Image3")->pixmap().toImage();
    EXPECT_EQ(emblem->pixmap().toImage(),
              designedPicture.scaled(emblem->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    dialog.close();
  }
}

// The size of what differs from the colour of the top left corner in
// `image`, in the widget's pixels (not those of Qt's own scaling).
QSizeF InkOf(const QImage& image) {
  const QColor background = image.pixelColor(0, 0);
  QRect ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) != background) ink |= QRect(x, y, 1, 1);
    }
  }
  return QSizeF(ink.size()) / image.devicePixelRatio();
}

// How far in from the left edge the frame of `edit` reaches, at half its
// height, in the widget's pixels.
double FrameThickness(QWidget& edit) {
  const QImage image = edit.grab().toImage();
  const QColor base = edit.palette().color(QPalette::Base);
  int x = 0;
  while (x < image.width() && image.pixelColor(x, image.height() / 2) != base) ++x;
  return x / image.devicePixelRatio();
}

// The tick box, the scroll bar and the edit's frame, which the application's
// style draws, grow with the zoom like the rest of their dialog.
TEST(Zoom, PartsTheStyleDrawsGrowWithTheDialog) {
  const ScratchFolder folder = testing::MakeScratchFolder();
  const std::filesystem::path pack = folder.Path() / "long.quarzel";
  std::ofstream(pack, std::ios::binary)
      << ";name=A name far too long for the list of levels\r\n#####\r\n#*.e#\r\n#####\r\n\r\n";
  struct Shown {
    QSizeF tick;
    int scrollBarHeight;
    double frame;
  };
  ShownWindow shown(1);
  const auto showAt = [&](int zoom) {
    shown.Window().SetZoom(zoom);
    LevelDialog levels(&shown.Window(), TestDialogArt(), pack, 1);
    levels.show();
    QScrollBar* scrollBar = levels.findChild<QListWidget*>("lstLevNum")->horizontalScrollBar();
    EXPECT_TRUE(scrollBar->isVisible()) << zoom;
    InputDialog name(&shown.Window(), TestDialogArt());
    name.show();
    QCoreApplication::processEvents();
    return Shown{InkOf(levels.findChild<QCheckBox*>("chkPreview")->grab().toImage()), scrollBar->height(),
                 FrameThickness(*name.findChild<QLineEdit*>("Text1"))};
  };
  const Shown designed = showAt(1);
  ASSERT_GT(designed.tick.width(), 8);
  ASSERT_GT(designed.frame, 0);
  // Within the edge that smoothing adds, as wide as a designed pixel.
  for (const int zoom : {2, 4}) {
    SCOPED_TRACE(zoom);
    const Shown zoomed = showAt(zoom);
    EXPECT_NEAR(zoomed.tick.width(), designed.tick.width() * zoom, zoom);
    EXPECT_NEAR(zoomed.tick.height(), designed.tick.height() * zoom, zoom);
    EXPECT_EQ(zoomed.scrollBarHeight, designed.scrollBarHeight * zoom);
    EXPECT_NEAR(zoomed.frame, designed.frame * zoom, zoom);
  }
}

// The widgets of a window that got a paint event since the last Clear().
class PaintWatch : public QObject {
 public:
  // Reaches only the widgets that exist at this moment; one added to the window later is not
  // watched.
  explicit PaintWatch(QWidget& window) {
    window.installEventFilter(this);
    for (QWidget* child : window.findChildren<QWidget*>()) child->installEventFilter(this);
  }
  std::set<QObject*> Painted() const { return painted_; }
  void Clear() { painted_.clear(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_.insert(watched);
    // False lets the event go on to the widget, which still paints as usual.
    return false;
  }

 private:
  std::set<QObject*> painted_;
};

TEST(Repaint, OnlyWhatChangedIsPainted) {
  ShownWindow shown(1);
  GameWindow& window = shown.Window();
  const QString line = QStringLiteral("Level: 1       12    $000000       5 ");
  const PlayfieldView view{0, 0, 22 * kCellSize, 17 * kCellSize};
  window.ShowStatus(line);
  window.Canvas().Refresh();
  PaintWatch watch(window);
  // The window's first paints, its activation's among them, are over.
  for (int settling = 0; settling < 50; ++settling) {
    // The window counts as settled once 20 ms pass without a paint; after 50 rounds, about a
    // second, the loop gives up.
    watch.Clear();
    QTest::qWait(20);
    if (watch.Painted().empty()) break;
  }
  ASSERT_TRUE(watch.Painted().empty()) << "the shown window keeps painting";
  QObject* playfield = shown.Playfield();
  QObject* status = window.findChild<StatusBarWidget*>();
  struct Step {
    const char* what;
    std::function<void()> act;
    std::set<QObject*> painted;
  };
  // The steps build on each other and on the start: ShownWindow already put strip 1 at column 1,
  // row 1, so drawing it there again changes nothing. The sets are compared whole, so a repaint of
  // the window behind a widget fails the step too.
  const Step steps[] = {
      {"nothing changed",
       [&] {
         window.ShowStatus(line);
         window.FollowView(view);
         window.Canvas().Refresh();
       },
       {}},
      {"the same sprite drawn again",
       [&] {
         window.Canvas().DrawSprite(1, 0, kCellSize, kCellSize);
         window.Canvas().Refresh();
       },
       {}},
      {"another status line",
       [&] { window.ShowStatus(QStringLiteral("Level: 1       11    $000010       5 ")); },
       {status}},
      {"a changed cell",
       [&] {
         window.Canvas().DrawSprite(2, 0, 5 * kCellSize, 7 * kCellSize);
         window.Canvas().Refresh();
       },
       {playfield}},
  };
  for (const Step& step : steps) {
    watch.Clear();
    step.act();
    QTest::qWait(20);
    EXPECT_EQ(watch.Painted(), step.painted) << step.what;
  }
}

TEST(FullScreen, LargestZoomThatFitsCentredOnBlack) {
  ShownWindow shown(1);
  GameWindow& window = shown.Window();
  const QRect screen = window.screen()->geometry();
  window.SetFullScreenMode(true);
  QTest::qWait(50);
  EXPECT_TRUE(window.IsFullScreenMode());
  EXPECT_EQ(window.geometry().size(), screen.size());
  const int menuHeight = window.menuBar()->height();
  const int zoom = ZoomOf(&window);
  // The design size is for zoom 1, so the menu's measured height is divided by the zoom. A menu of
  // 40 at zoom 2 gives 428 + 20 = 448; a screen of 1920 by 1080 holds that twice, but three times
  // would need 1344.
  EXPECT_EQ(zoom, LargestZoomFitting(screen.size(), QSize(528, 428 + menuHeight / zoom)));
  QWidget* content = shown.Content();
  EXPECT_EQ(content->size(), QSize(528 * zoom, 428 * zoom));
  QWidget* stage = window.centralWidget();
  // In the middle; on a screen too small even for 1x, from the top left.
  const QPoint middle(std::max(0, (stage->width() - content->width()) / 2),
                      std::max(0, (stage->height() - content->height()) / 2));
  EXPECT_EQ(content->pos(), middle);
  if (middle.x() > 0) {
    EXPECT_EQ(stage->grab().toImage().pixelColor(middle.x() - 1, stage->height() / 2), QColor(Qt::black));
  }
  EXPECT_TRUE(window.menuBar()->isVisible());

  window.SetZoom(2);  // the window's own zoom, for when it leaves full screen
  // A zoom set in full screen leaves the picture alone for now. It takes hold on leaving: 2 x 528
  // = 1056 by 2 x 428 = 856.
  EXPECT_EQ(ZoomOf(&window), zoom);
  window.SetFullScreenMode(false);
  QTest::qWait(50);
  EXPECT_FALSE(window.IsFullScreenMode());
  EXPECT_EQ(content->size(), QSize(1056, 856));
  EXPECT_EQ(window.size(), QSize(1056, 856 + window.menuBar()->height()));
}

// A tiling window manager sizes the window as it likes, past its fixed size.
TEST(Zoom, WindowSizedByAWindowManagerKeepsTheGameCentredOnBlack) {
  for (const int zoom : {1, 2}) {
    SCOPED_TRACE(zoom);
    ShownWindow shown(zoom);
    GameWindow& window = shown.Window();
    const QSize imposed = window.size() + QSize(272, 154);
    window.windowHandle()->resize(imposed);
    QTest::qWait(50);
    ASSERT_EQ(window.size(), imposed);
    QWidget* stage = window.centralWidget();
    EXPECT_EQ(stage->size(), QSize(imposed.width(), imposed.height() - window.menuBar()->height()));
    QWidget* content = shown.Content();
    EXPECT_EQ(content->pos(), QPoint(136, 77));
    const QImage shownStage = stage->grab().toImage();
    EXPECT_EQ(shownStage.pixelColor(10, stage->height() / 2), QColor(Qt::black));
    EXPECT_EQ(shownStage.pixelColor(stage->width() / 2, stage->height() - 10), QColor(Qt::black));
  }
}

// Filled with cells, full screen keeps the window's zoom and lays out a
// viewport of as many whole cells as fit, the status bar under it, all in
// the middle; a window, or full screen without it, shows the designed view.
TEST(FullScreen, FilledWithCellsShowsMoreOfTheLevelAtTheWindowsZoom) {
  ShownWindow shown(2);
  GameWindow& window = shown.Window();
  window.SetFillView(true);
  EXPECT_EQ(window.Room(), ViewportRoom{}) << "a window";
  window.SetFullScreenMode(true);
  QTest::qWait(50);
  ASSERT_EQ(ZoomOf(&window), 2) << "the window's zoom, not the largest";
  QWidget* stage = window.centralWidget();
  const ViewportRoom room = window.Room();
  EXPECT_EQ(room.columns, (stage->width() / 2 - 4) / kCellSize);
  EXPECT_EQ(room.rows, (stage->height() / 2 - 4 - 27) / kCellSize);
  ASSERT_GT(room.columns, 22);
  ASSERT_GT(room.rows, 17);

  // The far corner cell of the larger viewport, drawn on a large level, shows.
  SpriteCanvas& canvas = window.Canvas();
  canvas.ResetPlayfield(200 * kCellSize, 200 * kCellSize);
  canvas.DrawSprite(3, 0, (room.columns - 1) * kCellSize, (room.rows - 1) * kCellSize);
  const ViewportSize viewport{room.columns * kCellSize + 4, room.rows * kCellSize + 4};
  window.FollowView({0, 0, 200 * kCellSize, 200 * kCellSize}, viewport);
  canvas.Refresh();
  QCoreApplication::processEvents();
  QWidget* content = shown.Content();
  EXPECT_EQ(content->size(), QSize(viewport.width, viewport.height + 27) * 2);
  EXPECT_EQ(content->pos(), QPoint((stage->width() - content->width()) / 2, (stage->height() - content->height()) / 2));
  EXPECT_EQ(shown.Playfield()->geometry(), QRect(QPoint(4, 4), QSize(viewport.width - 4, viewport.height - 4) * 2));
  EXPECT_EQ(window.findChild<StatusBarWidget*>()->geometry(),
            QRect(0, (viewport.height + 2) * 2, viewport.width * 2, 25 * 2));
  const QImage playfield = shown.Playfield()->grab().toImage();
  const double scale = 2 * playfield.devicePixelRatio();
  const QPoint corner = QPoint(room.columns - 1, room.rows - 1) * kCellSize * scale;
  const QImage sprite = LoadSpriteStrips(TestAssetsFolder())[3].copy(0, 0, kCellSize, kCellSize);
  EXPECT_EQ(playfield.copy(QRect(corner, QSize(kCellSize, kCellSize) * scale)).convertToFormat(QImage::Format_RGB32),
            sprite.scaled(sprite.size() * scale))
      << "the far cell";

  window.SetFillView(false);
  EXPECT_EQ(window.Room(), ViewportRoom{});
  const QRect screen = window.screen()->geometry();
  EXPECT_EQ(ZoomOf(&window), LargestZoomFitting(screen.size(), QSize(528, 428 + window.menuBar()->height() / 4)));
  window.SetFillView(true);
  window.SetFullScreenMode(false);
  QTest::qWait(50);
  EXPECT_EQ(window.Room(), ViewportRoom{});
  EXPECT_EQ(content->size(), QSize(1056, 856)) << "a window lays out the designed viewport again";
}

TEST(FullScreen, ShiftF11SwitchesTheFillAndCtrlEqualsZoomsIt) {
  ShownWindow shown(1);
  GameWindow& window = shown.Window();
  std::vector<GameWindow::ViewChange> changes;
  window.OnViewChosen([&](GameWindow::ViewChange change) { changes.push_back(change); });
  window.activateWindow();
  QTest::keyClick(&window, Qt::Key_F11, Qt::ShiftModifier);
  EXPECT_TRUE(window.IsFillView());
  QTest::keyClick(&window, Qt::Key_F11);
  ASSERT_TRUE(window.IsFullScreenMode());
  EXPECT_EQ(ZoomOf(&window), 1);
  QTest::keyClick(&window, Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_EQ(ZoomOf(&window), 2) << "filled, full screen zooms";
  EXPECT_EQ(window.Zoom(), 2);
  QTest::keyClick(&window, Qt::Key_F11, Qt::ShiftModifier);
  EXPECT_FALSE(window.IsFillView());
  EXPECT_EQ(changes,
            (std::vector<GameWindow::ViewChange>{GameWindow::ViewChange::Fill, GameWindow::ViewChange::FullScreen,
                                                 GameWindow::ViewChange::Zoom, GameWindow::ViewChange::Fill}));
}

TEST(FullScreen, KeysSwitchItAndZoomOnlyTheWindow) {
  ShownWindow shown(1);
  GameWindow& window = shown.Window();
  std::vector<GameWindow::ViewChange> changes;
  window.OnViewChosen([&](GameWindow::ViewChange change) { changes.push_back(change); });
  struct Step {
    QKeyCombination key;
    int zoom;
    bool fullScreen;
    std::size_t changes;
  };
  // The last number is the count of callbacks so far. A key without effect must not report:
  // zooming past 4 or below 1, zoom keys in full screen, Escape in the window. Ctrl with = does
  // the same as Ctrl with +, which needs Shift on many keyboards.
  const Step steps[] = {
      {Qt::CTRL | Qt::Key_Equal, 2, false, 1},
      {Qt::CTRL | Qt::Key_Plus, 3, false, 2},
      {Qt::CTRL | Qt::Key_Equal, 4, false, 3},
      {Qt::CTRL | Qt::Key_Equal, 4, false, 3},  // at most 4
      {Qt::CTRL | Qt::Key_Minus, 3, false, 4},
      {Qt::Key_F11, 3, true, 5},
      {Qt::CTRL | Qt::Key_Minus, 3, true, 5},
      {Qt::Key_Escape, 3, false, 6},
      {Qt::Key_Escape, 3, false, 6},
      {Qt::Key_F11, 3, true, 7},
      {Qt::Key_F11, 3, false, 8},
      {Qt::CTRL | Qt::Key_Minus, 2, false, 9},
      {Qt::CTRL | Qt::Key_Minus, 1, false, 10},
      {Qt::CTRL | Qt::Key_Minus, 1, false, 10},  // at least 1
  };
  int stepNumber = 0;
  for (const Step& step : steps) {
    ++stepNumber;
    window.activateWindow();
    QTest::keyClick(&window, step.key.key(), step.key.keyboardModifiers());
    EXPECT_EQ(window.Zoom(), step.zoom) << "step " << stepNumber;
    EXPECT_EQ(window.IsFullScreenMode(), step.fullScreen) << "step " << stepNumber;
    // Stops at the first wrong count; passing every step also makes the two indexes below valid.
    ASSERT_EQ(changes.size(), step.changes) << "step " << stepNumber;
  }
  EXPECT_EQ(changes[4], GameWindow::ViewChange::FullScreen);
  EXPECT_EQ(changes[3], GameWindow::ViewChange::Zoom);
}

TEST(Zoom, Geometry) {
  struct FitCase {
    QSize available;
    int zoom;
  };
  const QSize design(528, 448);
  // The zoom is the largest that fits, held between 1 and 4. A width of 1055 is one short of 2 x
  // 528, so it gives 1. 2560 by 1440 has room for 3 x 448 = 1344 but not for 4 x 448 = 1792. 7680
  // by 4320 would hold 9 and stops at 4, and 300 by 200 still gives 1.
  for (const FitCase& c :
       {FitCase{{800, 600}, 1}, FitCase{{1055, 2000}, 1}, FitCase{{1920, 1080}, 2}, FitCase{{2560, 1440}, 3},
        FitCase{{3840, 2160}, 4}, FitCase{{7680, 4320}, 4}, FitCase{{300, 200}, 1}}) {
    EXPECT_EQ(LargestZoomFitting(c.available, design), c.zoom) << c.available.width() << "x" << c.available.height();
  }
  struct RectCase {
    QRect device;
    int zoom;
    QRect designed;
  };
  // Rounds outward to whole designed pixels, so that no touched pixel is left out: device pixels 1
  // and 2 at zoom 2 lie in designed pixels 0 and 1, hence a width of 2.
  for (const RectCase& c : {RectCase{{3, 5, 7, 9}, 1, {3, 5, 7, 9}}, RectCase{{0, 0, 10, 10}, 2, {0, 0, 5, 5}},
                            RectCase{{1, 1, 2, 2}, 2, {0, 0, 2, 2}}, RectCase{{5, 0, 1, 1}, 3, {1, 0, 1, 1}},
                            RectCase{{4, 8, 8, 4}, 4, {1, 2, 2, 1}}}) {
    EXPECT_EQ(DesignedRect(c.device, c.zoom), c.designed) << c.zoom;
  }
  for (const auto& [given, clamped] : std::vector<std::pair<int, int>>{{-3, 1}, {0, 1}, {1, 1}, {4, 4}, {5, 4}}) {
    EXPECT_EQ(ClampZoom(given), clamped) << given;
  }
}

TEST(DesktopOptions, AreReadBeforeThePack) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<int> zoom;
    bool fullScreen;
    std::vector<std::string> pack;
    bool error;
    bool practice = false;
  };
  const Case cases[] = {
      {{}, std::nullopt, false, {}, false},
      {{"my", "pack.quarzel"}, std::nullopt, false, {"my", "pack.quarzel"}, false},
      {{"--zoom", "3", "a.quarzel"}, 3, false, {"a.quarzel"}, false},
      {{"--fullscreen", "--zoom", "1"}, 1, true, {}, false},
      {{"--practice", "a.quarzel"}, std::nullopt, false, {"a.quarzel"}, false, true},
      {{"--zoom", "2", "--practice"}, 2, false, {}, false, true},
      {{"--zoom", "2", "--zoom", "4"}, 4, false, {}, false},
      {{"a.quarzel", "--zoom", "2"}, std::nullopt, false, {"a.quarzel", "--zoom", "2"}, false},
      {{"--", "--zoom", "2"}, std::nullopt, false, {"--zoom", "2"}, false},
      {{"--zoom"}, std::nullopt, false, {}, true},
      {{"--zoom", "5"}, std::nullopt, false, {}, true},
      {{"--zoom", "0"}, std::nullopt, false, {}, true},
      {{"--zoom", "2x"}, std::nullopt, false, {}, true},
      {{"--zoom", "x.quarzel"}, std::nullopt, false, {}, true},
  };
  for (const Case& c : cases) {
    const DesktopOptions options = ParseDesktopOptions(c.arguments);
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front() + "...";
    EXPECT_EQ(!options.error.empty(), c.error) << shown;
    if (c.error) continue;
    EXPECT_EQ(options.zoom, c.zoom) << shown;
    EXPECT_EQ(options.fullScreen, c.fullScreen) << shown;
    EXPECT_EQ(options.packArguments, c.pack) << shown;
    EXPECT_EQ(options.practice, c.practice) << shown;
  }
  struct ViewCase {
    std::vector<std::string> arguments;
    std::optional<bool> fillView;
    bool error;
  };
  for (const ViewCase& c :
       {ViewCase{{"a.quarzel"}, std::nullopt, false}, ViewCase{{"--view", "fill"}, true, false},
        ViewCase{{"--view", "fixed", "--zoom", "2"}, false, false}, ViewCase{{"--view", "all"}, std::nullopt, true},
        ViewCase{{"--view"}, std::nullopt, true}}) {
    const DesktopOptions options = ParseDesktopOptions(c.arguments);
    EXPECT_EQ(!options.error.empty(), c.error) << c.arguments.front();
    if (c.error) continue;
    EXPECT_EQ(options.fillView, c.fillView) << c.arguments.front();
  }
}

}  // namespace
}  // namespace quarzel::desktop
