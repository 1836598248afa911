#include "editor/editor_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "desktop/game_window.h"
#include "desktop_test_support.h"
#include "editor/checker_panel.h"
#include "editor/level_canvas.h"
#include "editor/pack_file.h"
#include "editor_test_helpers.h"
#include "scratch_folder.h"
#include "world/world_state.h"

namespace quarzel::editor {
namespace {

using desktop::TestAssetsFolder;
using testing::ReadBytes;
using testing::WaitFor;

// Six columns by five rows, with the player at (1,1) and the exit at (4,3). The empty trailing
// comments keep the formatter from joining the rows.
const std::vector<std::string> kRoom = {
    "######",  //
    "#*..7#",  //
    "#....#",  //
    "#...e#",  //
    "######",
};

// An editor window on a pack of two levels in a folder of its own.
class EditorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    pack_ = folder_ / "pack.quarzel";
    std::string text = ";name=Комната\r\n";
    for (const std::string& row : kRoom) text += row + "\r\n";
    text += "\r\n;name=Вторая\r\n";
    for (const std::string& row : kRoom) text += row + "\r\n";
    text += "\r\n";
    std::ofstream(pack_, std::ios::binary) << text;
    window_ = std::make_unique<EditorWindow>(TestAssetsFolder());
    ASSERT_TRUE(window_->OpenFile(pack_));
    window_->show();
  }
  void TearDown() override {
    window_->Model().UndoStack().setClean();  // no question on close
    window_.reset();
  }

  void Mouse(QEvent::Type type, CellPos cell, Qt::MouseButton button = Qt::LeftButton) {
    LevelCanvas& canvas = window_->Canvas();
    // The position comes from the canvas itself, so the event hits the middle of the cell at
    // whatever zoom is set.
    const QPointF at = canvas.CellRect(cell).center();
    // Qt reports the button that caused an event apart from the buttons held after it: a move has
    // no causing button, and after the release nothing is held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, canvas.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(&canvas, &event);
  }
  void Stroke(const std::vector<CellPos>& path, Qt::MouseButton button = Qt::LeftButton) {
    // A path of one cell is a press and a release in place, with no move between them. The moves
    // jump straight from one listed cell to the next, so filling a gap is left to the canvas.
    Mouse(QEvent::MouseButtonPress, path.front(), button);
    for (std::size_t i = 1; i < path.size(); ++i) Mouse(QEvent::MouseMove, path[i], button);
    Mouse(QEvent::MouseButtonRelease, path.back(), button);
  }
  const std::vector<std::string>& Rows(int level = 0) { return window_->Model().Level(level).rows; }

  ScratchFolder scratch_ = testing::MakeScratchFolder();
  std::filesystem::path folder_ = scratch_.Path();
  std::filesystem::path pack_;
  std::unique_ptr<EditorWindow> window_;
};

TEST_F(EditorFixture, EveryToolPaintsOneUndoableStep) {
  struct Case {
    const char* name;
    Tool tool;
    char letter;
    Qt::MouseButton button;
    std::vector<CellPos> path;
    std::vector<std::string> painted;
  };
  // The pencil path jumps from column 2 to column 4, and column 3 must still be painted. The line
  // passes through (4,1) on its way, yet the result runs from (1,1) to (3,3) alone: just the ends
  // of the drag count. The filled rectangle is dragged from its lower right corner to its upper
  // left one.
  const Case cases[] = {
      {"pencil",
       Tool::Pencil,
       'o',
       Qt::LeftButton,
       {{1, 2}, {2, 2}, {4, 2}},
       {"######", "#*..7#", "#oooo#", "#...e#", "######"}},
      {"right button paints empty",
       Tool::Pencil,
       'o',
       Qt::RightButton,
       {{2, 1}, {3, 1}},
       {"######", "#*  7#", "#....#", "#...e#", "######"}},
      {"line",
       Tool::Line,
       'w',
       Qt::LeftButton,
       {{1, 1}, {4, 1}, {3, 3}},
       {"######", "#w..7#", "#.w..#", "#..we#", "######"}},
      {"rectangle",
       Tool::Rectangle,
       '7',
       Qt::LeftButton,
       {{1, 1}, {3, 3}},
       {"######", "#7777#", "#7.7.#", "#777e#", "######"}},
      {"filled rectangle",
       Tool::FilledRectangle,
       'm',
       Qt::LeftButton,
       {{3, 3}, {2, 2}},
       {"######", "#*..7#", "#.mm.#", "#.mme#", "######"}},
      {"fill", Tool::Fill, 'x', Qt::LeftButton, {{2, 2}}, {"######", "#*xx7#", "#xxxx#", "#xxxe#", "######"}},
  };
  QUndoStack& undo = window_->Model().UndoStack();
  for (const Case& c : cases) {
    window_->Canvas().SetTool(c.tool);
    window_->Canvas().SetLetter(c.letter);
    // The index is compared rather than the count: a push drops the step undone at the end of the
    // previous case, so the count can stay the same while the index goes up by one.
    const int steps = undo.index();
    Stroke(c.path, c.button);
    EXPECT_EQ(Rows(), c.painted) << c.name;
    EXPECT_EQ(undo.index(), steps + 1) << c.name;
    undo.undo();
    EXPECT_EQ(Rows(), kRoom) << c.name;
    undo.redo();
    EXPECT_EQ(Rows(), c.painted) << c.name;
    // Leaves the room as it was, because the next case paints on the same level.
    undo.undo();
  }
  EXPECT_EQ(Rows(1), kRoom);  // the other level is untouched
}

// The window as it first opens shows the smallest level whole at 100 %.
TEST(EditorWindowSize, ShowsAWholeLevelOfTheSmallestSizeAtFirst) {
  EditorWindow window(TestAssetsFolder());
  window.show();
  QCoreApplication::processEvents();
  const LevelCanvas& canvas = window.Canvas();
  ASSERT_EQ(canvas.Zoom(), 100);
  ASSERT_EQ(MapWidth(window.Model().Level(0)), kMinLevelWidth);
  const auto* scroll = window.findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_GE(scroll->viewport()->width(), canvas.width()) << window.width();
  EXPECT_GE(scroll->viewport()->height(), canvas.height()) << window.height();
  window.Model().UndoStack().setClean();
}

TEST_F(EditorFixture, ZoomScalesTheCellsWithoutSmoothingAndStaysInRange) {
  LevelCanvas& canvas = window_->Canvas();
  canvas.SetZoom(100);
  const QImage normal = canvas.grab().toImage();
  struct Case {
    int asked;
    int cell;  // pixels
  };
  // A cell is 24 pixels at 100, so 200 gives 48 and 150 gives 36. Requests out of range stop at
  // the nearest limit: 10 gives the 12 pixels of 50, and 900 gives 96, which is a zoom of 400.
  for (const Case c : {Case{200, 48}, Case{50, 12}, Case{10, 12}, Case{900, 96}, Case{150, 36}}) {
    canvas.SetZoom(c.asked);
    EXPECT_EQ(canvas.size(), QSize(6 * c.cell, 5 * c.cell)) << c.asked;
    // The point lies one pixel inside column 2 and on the last pixel row of row 0, where a
    // rounding error would show. At 48 pixels a cell it is (97, 47).
    EXPECT_EQ(canvas.CellAt({c.cell * 2 + 1, c.cell - 1}), (CellPos{2, 0})) << c.asked;
  }
  canvas.SetZoom(200);
  const QImage doubled = canvas.grab().toImage();
  // Nearest neighbour: every pixel of the player's cell is one of the sprite's pixels, twice over.
  for (int y = 24; y < 48; ++y) {
    // The player stands at (1,1), which covers pixels 24 to 47 both ways at normal size. Pixel
    // (24,24) must come back at (48,48) and (49,49), two opposite corners of its 2 by 2 block.
    for (int x = 24; x < 48; ++x) {
      ASSERT_EQ(doubled.pixel(2 * x, 2 * y), normal.pixel(x, y)) << x << "," << y;
      ASSERT_EQ(doubled.pixel(2 * x + 1, 2 * y + 1), normal.pixel(x, y)) << x << "," << y;
    }
  }
}

TEST_F(EditorFixture, APasteGoesUnderThePointerElseTheKeyboardCursorClippedAsOneStep) {
  window_->Canvas().SetTool(Tool::Select);
  Stroke({{0, 0}, {2, 1}});  // "###" over "#*."
  window_->Canvas().CopySelection();
  struct Case {
    const char* name;
    std::optional<CellPos> pointer;   // else the pointer left the map
    std::vector<Qt::Key> cursorKeys;  // from the cell last clicked, (0, 0)
    CellPos at;
    std::vector<std::string> pasted;
  };
  const Case cases[] = {
      {"under the pointer", CellPos{3, 2}, {}, {0, 0}, {"######", "#*..7#", "#..###", "#..#*.", "######"}},
      {"clipped at the corner", CellPos{4, 3}, {}, {0, 0}, {"######", "#*..7#", "#....#", "#...##", "#####*"}},
      {"at the keyboard cursor",
       std::nullopt,
       {Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right, Qt::Key_Left},
       {1, 2},
       {"######", "#*..7#", "####.#", "##*.e#", "######"}},
      {"the cursor stays on the map", std::nullopt, {Qt::Key_Up, Qt::Key_Left, Qt::Key_Left}, {0, 0}, kRoom},
  };
  QUndoStack& undo = window_->Model().UndoStack();
  LevelCanvas& canvas = window_->Canvas();
  for (const Case& c : cases) {
    // The selection and the cursor come along to the other level.
    window_->SelectLevel(1);
    EXPECT_EQ(canvas.Selection(), (std::pair{CellPos{0, 0}, CellPos{2, 1}})) << c.name;
    EXPECT_EQ(canvas.KeyboardCursor(), (CellPos{0, 0})) << c.name;
    if (c.pointer) {
      Mouse(QEvent::MouseMove, *c.pointer);
    } else {
      QEvent leave(QEvent::Leave);
      QApplication::sendEvent(&canvas, &leave);
      for (const Qt::Key key : c.cursorKeys) QTest::keyClick(&canvas, key);
    }
    EXPECT_EQ(canvas.KeyboardCursor(), c.at) << c.name;
    const int steps = undo.index();
    canvas.Paste();
    EXPECT_EQ(Rows(1), c.pasted) << c.name;
    EXPECT_EQ(undo.index(), steps + (Rows(1) == kRoom ? 0 : 1)) << c.name;
    if (undo.index() > steps) undo.undo();
    EXPECT_EQ(Rows(1), kRoom) << c.name;
    EXPECT_EQ(Rows(0), kRoom) << c.name;
    // Back to where the cursor was put.
    window_->SelectLevel(0);
    Stroke({{0, 0}, {2, 1}});
  }
}

// A level of another size clips the selection, or drops it when it lies outside.
TEST_F(EditorFixture, ASelectionBeyondTheNextLevelIsClippedOrDropped) {
  PackLevel small;
  small.rows = {"####", "#*7#", "####"};
  window_->Model().EditLevel(1, small, QStringLiteral("small"));
  window_->Canvas().SetTool(Tool::Select);
  Stroke({{2, 1}, {5, 4}});
  window_->SelectLevel(1);
  EXPECT_EQ(window_->Canvas().Selection(), (std::pair{CellPos{2, 1}, CellPos{3, 2}}));
  window_->SelectLevel(0);
  Stroke({{4, 3}, {5, 4}});
  window_->SelectLevel(1);
  EXPECT_EQ(window_->Canvas().Selection(), std::nullopt);
}

TEST_F(EditorFixture, TheStatusBarShowsTheLetterUnderThePointerAfterEveryEdit) {
  auto* info = window_->findChild<QLabel*>("cellInfo");
  ASSERT_NE(info, nullptr);
  window_->Canvas().SetLetter('w');
  for (const Tool tool : {Tool::Fill, Tool::Line, Tool::Pencil}) {
    window_->Canvas().SetTool(tool);
    Stroke({{2, 2}, {3, 2}});
    EXPECT_TRUE(info->text().endsWith(QStringLiteral("«w»"))) << info->text().toStdString();
    window_->Model().UndoStack().undo();
    EXPECT_TRUE(info->text().endsWith(QStringLiteral("«.»"))) << info->text().toStdString();
  }
}

TEST_F(EditorFixture, TheNameFieldEditsTheNameLineAndTypingUndoesAtOnce) {
  auto* name = window_->findChild<QLineEdit*>("levelName");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(), QStringLiteral("Комната"));
  // With the old name selected, the first key replaces it and the rest are added. The single undo
  // below must take back all four letters, so the typing has to merge into one step.
  name->selectAll();
  QTest::keyClicks(name, QStringLiteral("Hall"));
  EXPECT_EQ(window_->Model().Level(0).comment, "name=Hall");
  auto* list = window_->findChild<QListWidget*>("levelList");
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("1. Hall"));
  window_->Model().UndoStack().undo();
  EXPECT_EQ(window_->Model().Level(0).comment, "name=Комната");
  // Undo changes the model, and the field has to follow it without being typed in.
  EXPECT_EQ(name->text(), QStringLiteral("Комната"));
}

TEST_F(EditorFixture, TheHintFieldWarnsWhenTheSolutionBoxWouldCutItOff) {
  auto* hint = window_->findChild<QLineEdit*>("levelHint");
  auto* warning = window_->findChild<QLabel*>("hintWarning");
  ASSERT_NE(hint, nullptr);
  ASSERT_NE(warning, nullptr);
  struct Case {
    QString text;
    bool cutOff;
  };
  // The long hint is 12 times 32 characters, 384 in all. The empty text comes after it, so the
  // last case also checks that the warning goes away again.
  const Case cases[] = {
      {QStringLiteral("Go right."), false},
      {QString(QStringLiteral("Dig under the boulder and wait. ")).repeated(12), true},
      {QString(), false},
  };
  for (const Case& c : cases) {
    hint->selectAll();
    // The old text is deleted by a key of its own, since the empty case types nothing that would
    // replace it.
    QTest::keyClick(hint, Qt::Key_Delete);
    QTest::keyClicks(hint, c.text);
    // An emptied field is stored as no hint at all, not as an empty one.
    EXPECT_EQ(window_->Model().Level(0).hint, c.text.isEmpty() ? std::nullopt : std::optional(c.text.toStdString()));
    EXPECT_EQ(warning->text().isEmpty(), !c.cutOff) << c.text.toStdString();
  }
}

TEST_F(EditorFixture, TheCheckerShowsFindingsAsTheAuthorDrawsAndAClickShowsTheCell) {
  window_->Checker().CheckNow();
  EXPECT_EQ(window_->Checker().ErrorCount(), 0);
  // A hole in the left border of the second level.
  window_->SelectLevel(1);
  window_->Canvas().SetTool(Tool::Pencil);
  window_->Canvas().SetLetter(' ');
  Stroke({{0, 2}});
  EXPECT_TRUE(WaitFor([&] { return window_->Checker().ErrorCount() > 0; }));
  EXPECT_EQ(window_->Checker().ErrorCount(), 1);
  const check::PackFinding& finding = window_->Checker().Report().findings.front();
  EXPECT_NE(finding.text.find("border is open"), std::string::npos) << finding.text;
  // The canvas flags the cell as well.
  ASSERT_EQ(window_->Canvas().Flags().size(), 1u);
  EXPECT_EQ(window_->Canvas().Flags()[0].cell, (CellPos{0, 2}));
  EXPECT_TRUE(window_->Canvas().Flags()[0].isError);

  window_->SelectLevel(0);
  QListWidget& panel = window_->Checker();
  QListWidgetItem* item = panel.item(0);
  QTest::mouseClick(panel.viewport(), Qt::LeftButton, {}, panel.visualItemRect(item).center());
  EXPECT_EQ(window_->CurrentLevel(), 1);
  EXPECT_EQ(window_->Canvas().MarkedCell(), (CellPos{0, 2}));

  // Mended, the finding goes.
  window_->Canvas().SetLetter('#');
  Stroke({{0, 2}});
  EXPECT_TRUE(WaitFor([&] { return window_->Checker().ErrorCount() == 0; }));
  EXPECT_TRUE(window_->Canvas().Flags().empty());
}

TEST_F(EditorFixture, SavingAPackWithErrorsAsksFirst) {
  const std::string before = ReadBytes(pack_);
  window_->Canvas().SetTool(Tool::Pencil);
  window_->Canvas().SetLetter('*');
  Stroke({{3, 3}});  // a second player is an error
  // So is a count the level cannot meet, which the game reads as it is drawn.
  PackLevel second = window_->Model().Level(1);
  second.count = "50";
  window_->Model().EditLevel(1, second, QStringLiteral("count"));
  for (const QMessageBox::StandardButton answer : {QMessageBox::Cancel, QMessageBox::Save}) {
    QTimer::singleShot(0, [answer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      EXPECT_TRUE(box->text().startsWith(QStringLiteral("Проверка нашла в наборе ошибок: 2.")))
          << box->text().toStdString();
      EXPECT_FALSE(box->text().contains(QStringLiteral("нарисован"))) << box->text().toStdString();
      box->button(answer)->click();
    });
    EXPECT_EQ(window_->SaveTo(pack_), answer == QMessageBox::Save);
    if (answer == QMessageBox::Cancel) {
      EXPECT_EQ(ReadBytes(pack_), before);
    }
  }
  const PackResult<PackDocument> saved = OpenPack(pack_);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->levels[0].rows[3], "#..*e#");
  EXPECT_TRUE(window_->Model().UndoStack().isClean());
}

TEST_F(EditorFixture, LevelListEditsUndo) {
  const std::vector<PackLevel> original = window_->Model().Document().levels;
  struct Case {
    const char* name;
    const char* action;
    int levels;
  };
  // Moving a level down leaves two levels, so the count alone would not show that anything
  // happened; the comparison with the original list does. The buttons are found by their Russian
  // captions, which ties the test to that language.
  const Case cases[] = {
      {"add", "Добавить", 3}, {"duplicate", "Копия", 3}, {"delete", "Удалить", 1}, {"move down", "Ниже", 2}};
  for (const Case& c : cases) {
    window_->SelectLevel(0);
    QPushButton* button = nullptr;
    for (QPushButton* b : window_->findChildren<QPushButton*>())
      if (b->text() == QString::fromUtf8(c.action)) button = b;
    ASSERT_NE(button, nullptr) << c.name;
    button->click();
    EXPECT_EQ(window_->Model().LevelCount(), c.levels) << c.name;
    EXPECT_NE(window_->Model().Document().levels, original) << c.name;
    window_->Model().UndoStack().undo();
    EXPECT_EQ(window_->Model().Document().levels, original) << c.name;
  }
}

TEST_F(EditorFixture, TestPlayOpensTheLevelInAGameWindowAndComesBack) {
  window_->SelectLevel(1);
  QString caption;
  bool closed = false;
  // Polls for the game window, then closes it as its close control would.
  std::function<void()> closeGame = [&] {
    if (desktop::GameWindow* game = desktop::ShownGameWindow()) {
      caption = game->windowTitle();
      EXPECT_FALSE(window_->isEnabled());
      game->close();
      closed = true;
      return;
    }
    QTimer::singleShot(20, closeGame);
  };
  QTimer::singleShot(0, closeGame);
  window_->PlayCurrentLevel();
  EXPECT_TRUE(closed);
  EXPECT_EQ(caption, QStringLiteral("Quarzel - Вторая"));
  EXPECT_TRUE(window_->isEnabled());
  EXPECT_EQ(ReadBytes(pack_).find("test-play"), std::string::npos);
}

// Asks to watch the level's solution and closes what opens: the replay
// window once it shows (with the dialogs of its game), or the box that says
// there is no solution. True when a replay window was shown.
bool WatchAndClose(EditorWindow& window, int level) {
  bool replayed = false;
  QTimer poll;
  poll.setInterval(50);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (desktop::GameWindow* game = desktop::ShownGameWindow()) {
      replayed = true;
      game->close();
      return;
    }
    if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Escape);
  });
  poll.start();
  const bool shown = window.WatchSolution(level);
  EXPECT_EQ(shown, replayed);
  return replayed;
}

TEST_F(EditorFixture, ASearchForASolutionTellsTheCheckerPanelAndKeepsWhatItFound) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    const char* note;  // how the checker's amber line begins
    bool found;
  };
  const Case cases[] = {
      {"solved",
       {"######################", "#*.e.................#", "######################"},
       "Уровень 2: решение найдено поиском за ",
       true},
      {"walled in",
       {"######################", "#*#e.................#", "######################"},
       "Уровень 2: решение не найдено за ",
       false},
  };
  for (const Case& c : cases) {
    PackLevel level;
    level.rows = c.rows;
    window_->Model().EditLevel(1, level, QStringLiteral("test"));
    window_->SelectLevel(1);
    window_->FindSolution(3);
    EXPECT_TRUE(window_->IsSearching()) << c.name;
    QElapsedTimer clock;
    clock.start();
    while (window_->IsSearching() && clock.elapsed() < 30000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_FALSE(window_->IsSearching()) << c.name;
    ASSERT_NE(window_->Checker().item(0), nullptr);
    const QString note = window_->Checker().item(0)->text();
    EXPECT_TRUE(note.startsWith(QString::fromUtf8(c.note))) << note.toStdString();
    if (c.found) {
      EXPECT_TRUE(note.endsWith(QStringLiteral("(годится для 32 из 32 зёрен случайности)"))) << note.toStdString();
    }
    EXPECT_EQ(window_->HasSolution(1), c.found) << c.name;
    EXPECT_EQ(WatchAndClose(*window_, 1), c.found) << c.name;
    // An edit of the level takes the note away.
    window_->Model().UndoStack().undo();
    EXPECT_NE(window_->Checker().item(0)->text(), note) << c.name;
  }
}

TEST_F(EditorFixture, ASearchCancelledOrOverTakenByAnEditEndsWithoutANote) {
  for (const bool byEdit : {false, true}) {
    window_->SelectLevel(1);
    window_->FindSolution(30);
    ASSERT_TRUE(window_->IsSearching());
    auto* cancel = window_->findChild<QPushButton*>("searchCancel");
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->isVisible());
    if (byEdit) {
      window_->Canvas().SetTool(Tool::Pencil);
      window_->Canvas().SetLetter('w');
      Stroke({{2, 2}});
    } else {
      cancel->click();
    }
    EXPECT_FALSE(window_->IsSearching());
    EXPECT_FALSE(cancel->isVisible());
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_FALSE(window_->Checker().item(0)->text().startsWith(QStringLiteral("Уровень 2:")));
  }
}

// Plays the current level holding Right, answers the end-of-pack boxes, then
// closes the game window; true when the editor then offered to write the
// solution (declined).
bool PlayRightAndClose(EditorWindow& window) {
  struct Progress {
    bool answered = false;
    bool closed = false;
    bool offered = false;
    bool over = false;
  };
  // Shared with the polls still waiting when this returns.
  const auto progress = std::make_shared<Progress>();
  std::function<void()> play = [progress, &play] {
    if (progress->over) return;
    if (QWidget* box = QApplication::activeModalWidget()) {
      if (progress->closed) {
        progress->offered = true;
        QTest::keyClick(box, Qt::Key_Escape);
        return;
      }
      progress->answered = true;
      if (auto* dialog = qobject_cast<QDialog*>(box)) dialog->accept();
    } else if (!progress->closed) {
      if (desktop::GameWindow* game = desktop::ShownGameWindow()) {
        if (progress->answered) {
          game->close();
          progress->closed = true;
        } else {
          QTest::keyPress(game, Qt::Key_Right);
        }
      }
    }
    QTimer::singleShot(50, play);
  };
  QTimer::singleShot(0, play);
  window.PlayCurrentLevel();
  progress->over = true;
  EXPECT_TRUE(progress->closed);
  return progress->offered;
}

TEST_F(EditorFixture, ATestPlayThatCompletesASavedLevelGivesItsSolutionFile) {
  // A level whose exit opens at once, one step to the right of the player.
  PackLevel level;
  level.rows = {"######################", "#*e..................#", "######################"};
  window_->Model().EditLevel(1, level, QStringLiteral("test"));
  window_->SelectLevel(1);
  const std::filesystem::path solution = folder_ / "pack" / "02.keys";

  // Not yet saved: the level of the solution is not in the file.
  EXPECT_FALSE(PlayRightAndClose(*window_));
  EXPECT_TRUE(window_->HasSolution(1));
  QTimer::singleShot(0, [] {
    if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Escape);
  });
  EXPECT_FALSE(window_->WriteSolution(1));
  EXPECT_FALSE(std::filesystem::exists(solution));

  window_->Checker().CheckNow();
  ASSERT_EQ(window_->Checker().ErrorCount(), 0);
  ASSERT_TRUE(window_->SaveTo(pack_));
  ASSERT_TRUE(window_->WriteSolution(1));  // what was played is what was saved
  std::filesystem::remove(solution);
  EXPECT_TRUE(PlayRightAndClose(*window_));
  ASSERT_TRUE(window_->WriteSolution(1));
  const std::string script = ReadBytes(solution);
  EXPECT_NE(script.find("press Right"), std::string::npos) << script;
  // An edit of the level forgets its solution.
  window_->Model().UndoStack().undo();
  EXPECT_FALSE(window_->HasSolution(1));
}

}  // namespace
}  // namespace quarzel::editor
