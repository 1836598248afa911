#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>

#include "desktop/dialogs/about_dialog.h"
#include "desktop/dialogs/hiscores_dialog.h"
#include "desktop/dialogs/level_dialog.h"
#include "desktop/dialogs/packs_dialog.h"
#include "desktop/dialogs/stats_dialog.h"
#include "desktop/dialogs/text_dialogs.h"
#include "desktop/game_menus.h"
#include "desktop/qt_ui.h"
#include "desktop_test_support.h"
#include "scratch_folder.h"
#include "world/level_list.h"

namespace quarzel::desktop {
namespace {

// The thumbnails are made on the first call and kept for the run, so the returned reference stays
// valid. `strip` must lie in 0 to kStripCount - 1.
const QImage& Thumbnail(int strip) {
  static const std::array<QImage, kStripCount> thumbnails = TestDialogArt().PreviewThumbnails();
  return thumbnails[static_cast<std::size_t>(strip)];
}

// Looks through the descendants of `parent` for a T with this object name. A missing one is
// reported by name and comes back as null; an ASSERT cannot be used here because it needs a
// function that returns void.
template <class T>
T* Child(QWidget* parent, const char* name) {
  T* child = parent->findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

void Click(QWidget* parent, const char* button, Qt::MouseButton mouse = Qt::LeftButton) {
  QTest::mouseClick(Child<DialogButton>(parent, button), mouse);
}

// Runs `act` on the modal dialog as soon as the call that opens it is
// waiting; `act` is to close it, else the dialog is closed as a failure.
void WhenModal(std::function<void(QWidget*)> act) {
  // A timer of 0 ms fires as soon as an event loop runs, and that is the loop of the dialog about
  // to open. So WhenModal has to come before the blocking call. `act` is captured by value because
  // WhenModal has returned by the time it runs.
  QTimer::singleShot(0, [act] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    act(dialog);
    // The blocked call is still below this one on the stack. Closing a leftover dialog lets that
    // call return, so a mistake in `act` shows up as a failure and not as a test run that hangs.
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the dialog is still open";
      dialog->close();
    }
  });
}

QtUi MakeUi() {
  return QtUi(nullptr, TestAssetsFolder(), {}, {});
}

// A pack file in a fresh temporary folder.
class PackFixture {
 public:
  explicit PackFixture(const std::string& content) { std::ofstream(File(), std::ios::binary) << content; }
  std::filesystem::path File() const { return folder_.Path() / "test.quarzel"; }

 private:
  ScratchFolder folder_ = testing::MakeScratchFolder();
};

TEST(MessageDialog, AnyNewKeyOrOkClosesIt) {
  // Shift stands for the modifier keys, which close the box like any other key.
  for (const Qt::Key key : {Qt::Key_A, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Shift, Qt::Key_Space}) {
    MessageDialog dialog(nullptr, TestDialogArt());
    dialog.show();
    QTest::keyClick(&dialog, key);
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << key;
    EXPECT_FALSE(dialog.isVisible()) << key;
  }
  MessageDialog repeated(nullptr, TestDialogArt());
  repeated.show();
  QTest::keyPress(&repeated, Qt::Key_Right, Qt::NoModifier);
  // The last argument marks the press as an auto-repeat. QTest::keyPress has no way to say so,
  // hence the hand-made event.
  QKeyEvent autoRepeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(&repeated, &autoRepeat);
  EXPECT_FALSE(repeated.isVisible());  // the first, new press closed it

  // A player may still hold a key when the box pops up. Its repeats must not dismiss the message
  // unread; it takes a new press.
  MessageDialog held(nullptr, TestDialogArt());
  held.show();
  QApplication::sendEvent(&held, &autoRepeat);
  EXPECT_TRUE(held.isVisible()) << "a key held since before the box opened";

  MessageDialog clicked(nullptr, TestDialogArt());
  clicked.show();
  Click(&clicked, "cmdOK", Qt::RightButton);
  EXPECT_TRUE(clicked.isVisible()) << "only the left button clicks";
  Click(&clicked, "cmdOK");
  EXPECT_FALSE(clicked.isVisible());
}

TEST(TextDialogs, UnderlineFollowsTheTitle) {
  MessageDialog dialog(nullptr, TestDialogArt());
  const ShadowTitle* title = Child<ShadowTitle>(&dialog, "lblT1");
  // The titles run from short to long, so the underline has to grow at each step, which a fixed
  // width would fail.
  double lastWidth = 0;
  for (const QString& text : {QString("Все!"), QString("Решение"), QString("Очень длинный заголовок")}) {
    dialog.SetTitle(text);
    EXPECT_EQ(title->Text(), text);
    // The line sticks out 10/3 pixels past the text on either side, measured from the text itself
    // and not from the label.
    EXPECT_DOUBLE_EQ(dialog.UnderlineLeft(), title->TextLeft() - 10.0 / 3.0) << text.toStdString();
    EXPECT_DOUBLE_EQ(dialog.UnderlineRight(), title->TextRight() + 10.0 / 3.0) << text.toStdString();
    EXPECT_GT(dialog.UnderlineRight() - dialog.UnderlineLeft(), lastWidth);
    lastWidth = dialog.UnderlineRight() - dialog.UnderlineLeft();
  }
  EXPECT_EQ(dialog.UnderlineY(), 35);
}

TEST(TextDialogs, TitleIsBlueInFrontOfABlackShadow) {
  ShadowTitle title("I", nullptr);
  QFont plain = title.font();
  plain.setStyleStrategy(QFont::NoAntialias);  // pure colours to tell the copies apart
  title.setFont(plain);
  QImage image(title.size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // Passing DrawChildren alone leaves out the window background, so the image stays transparent
  // except for the text and the colour search below meets nothing else.
  title.render(&image, {}, {}, QWidget::DrawChildren);
  // Where the blue copy's ink ends, the black shadow's continues one pixel on.
  const auto span = [&](QRgb colour) {
    // The start values are swapped extremes: a colour that does not occur leaves `right` at -1,
    // which the ASSERT_GE checks below catch.
    int left = image.width();
    int right = -1;
    for (int x = 0; x < image.width(); ++x) {
      for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(x, y) != colour) continue;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    return std::pair{left, right};
  };
  const auto [blueLeft, blueRight] = span(qRgb(0, 0, 255));
  const auto [blackLeft, blackRight] = span(qRgb(0, 0, 0));
  ASSERT_GE(blueRight, 0);
  ASSERT_GE(blackRight, 0);
  EXPECT_LT(blueLeft, blackLeft);
  EXPECT_EQ(blackRight, blueRight + 1);
}

TEST(TextDialogs, CrLfStartsANewLine) {
  MessageDialog dialog(nullptr, TestDialogArt());
  dialog.SetText("Первая фраза.\r\nВторая фраза.");
  EXPECT_EQ(Child<QLabel>(&dialog, "lblText")->text(), "Первая фраза.\nВторая фраза.");
}

TEST(AskText, ReturnsWhatTheNameBoxTook) {
  struct Case {
    const char* what;
    std::function<void(QWidget*)> act;
    std::string result;
  };
  const auto typeThen = [](Qt::Key key) {
    return [key](QWidget* box) {
      QLineEdit* edit = Child<QLineEdit>(box, "Text1");
      EXPECT_EQ(box->focusWidget(), edit);
      QTest::keyClicks(edit, "abc");
      QTest::keyClick(edit, key);
    };
  };
  const Case cases[] = {
      {"Enter after abc", typeThen(Qt::Key_Return), "abc"},
      {"Enter on the keypad", typeThen(Qt::Key_Enter), "abc"},
      {"Escape after abc", typeThen(Qt::Key_Escape), ""},
      {"OK without typing", [](QWidget* box) { Click(box, "cmdOK"); }, ""},
  };
  for (const Case& c : cases) {
    QtUi ui = MakeUi();
    WhenModal(c.act);
    EXPECT_EQ(ui.AskText(MessageId::CongratulationTitle, MessageId::HiscoreNamePrompt), c.result) << c.what;
  }
}

TEST(AskText, CloseControlReturnsTheLastTextTakenThisRun) {
  QtUi ui = MakeUi();
  WhenModal([](QWidget* box) { box->close(); });
  EXPECT_EQ(ui.AskText(MessageId::CongratulationTitle, MessageId::HiscoreNamePrompt), "");
  WhenModal([](QWidget* box) {
    Child<QLineEdit>(box, "Text1")->setText("Аня");  // QTest types ASCII only
    Click(box, "cmdOK");
  });
  EXPECT_EQ(ui.AskText(MessageId::CongratulationTitle, MessageId::HiscoreNamePrompt), "Аня");
  WhenModal([](QWidget* box) {
    EXPECT_EQ(Child<QLineEdit>(box, "Text1")->text(), "") << "each box starts empty";
    QTest::keyClicks(Child<QLineEdit>(box, "Text1"), "xyz");
    box->close();
  });
  EXPECT_EQ(ui.AskText(MessageId::CongratulationTitle, MessageId::HiscoreNamePrompt), "Аня");
}

// A close signal cancels every open dialog, nested ones too, and no dialog
// opens after it, so the game's code runs to its end at once.
TEST(CloseAllDialogs, CancelsTheOpenOnesAndOpensNoMore) {
  QtUi ui = MakeUi();
  bool innerReturned = false;
  WhenModal([&](QWidget*) {
    QTimer::singleShot(0, [&] {
      ASSERT_NE(QApplication::activeModalWidget(), nullptr) << "the inner box is open";
      ui.CloseAllDialogs();
    });
    ui.ShowMessage(MessageId::SolutionTitle, {MessageId::NoSolution});
    innerReturned = true;
  });
  ui.ShowMessage(MessageId::ErrorTitle, {MessageId::FileMissing});
  EXPECT_TRUE(innerReturned);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  // Any dialog that still opened would stand here until this closes it.
  int opened = 0;
  QTimer guard;
  QObject::connect(&guard, &QTimer::timeout, [&] {
    if (QWidget* open = QApplication::activeModalWidget()) {
      ++opened;
      open->close();
    }
  });
  guard.start(50);
  const std::vector<std::function<void()>> calls = {
      [&] { ui.ShowMessage(MessageId::ErrorTitle, {MessageId::FileMissing}); },
      [&] { EXPECT_EQ(ui.AskText(MessageId::CongratulationTitle, MessageId::HiscoreNamePrompt), ""); },
      [&] { ui.ShowHiscores(HiscoreTable{}); },
      [&] { EXPECT_EQ(ui.ChoosePack({"a.quarzel"}).kind, PackChoiceKind::Closed); },
      [&] { ui.ShowAbout(); },
  };
  for (const auto& call : calls) call();
  EXPECT_EQ(opened, 0);
}

TEST(PacksDialog, ChoosesCancelsOrIsClosed) {
  struct Case {
    const char* what;
    std::function<void(PacksDialog&)> act;
    PackChoiceKind kind;
    std::string fileName;
    // Needed beside `kind`: Closed is also what Choice() gives before a decision, as in the cases
    // with nothing selected, where the dialog has to stay open.
    bool stillOpen;
  };
  const auto list = [](PacksDialog& d) { return Child<QListWidget>(&d, "files"); };
  const auto select = [list](PacksDialog& d, int row) { list(d)->setCurrentRow(row); };
  const Case cases[] = {
      {"OK with nothing selected", [](PacksDialog& d) { Click(&d, "cmdOK"); }, PackChoiceKind::Closed, "", true},
      {"Enter with nothing selected", [list](PacksDialog& d) { QTest::keyClick(list(d), Qt::Key_Return); },
       PackChoiceKind::Closed, "", true},
      {"OK",
       [select](PacksDialog& d) {
         select(d, 1);
         Click(&d, "cmdOK");
       },
       PackChoiceKind::Chosen, "Другой.quarzel", false},
      {"Enter",
       [select, list](PacksDialog& d) {
         select(d, 0);
         QTest::keyClick(list(d), Qt::Key_Return);
       },
       PackChoiceKind::Chosen, "Quarzel.quarzel", false},
      {"double click",
       [list](PacksDialog& d) {
         QListWidget* files = list(d);
         // Item rectangles are in the viewport's coordinates, and the viewport is the widget that
         // receives a list's mouse events, so both clicks go there.
         const QPoint at = files->visualItemRect(files->item(1)).center();
         // As with a real mouse, a plain click comes before the double click; it selects the row.
         QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, at);
         QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, at);
       },
       PackChoiceKind::Chosen, "Другой.quarzel", false},
      {"Cancel", [](PacksDialog& d) { Click(&d, "cmdCancel"); }, PackChoiceKind::Cancelled, "", false},
      {"Escape", [list](PacksDialog& d) { QTest::keyClick(list(d), Qt::Key_Escape); }, PackChoiceKind::Cancelled, "",
       false},
      {"close control", [](PacksDialog& d) { d.close(); }, PackChoiceKind::Closed, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PacksDialog dialog(nullptr, TestDialogArt(), {"Quarzel.quarzel", "Другой.quarzel"});
    dialog.show();
    // The dialog opens without a preselected pack, which the two "nothing selected" cases rely on.
    ASSERT_TRUE(Child<QListWidget>(&dialog, "files")->selectedItems().isEmpty());
    c.act(dialog);
    EXPECT_EQ(dialog.Choice().kind, c.kind);
    EXPECT_EQ(dialog.Choice().fileName, c.fileName);
    EXPECT_EQ(dialog.isVisible(), c.stillOpen);
  }
}

TEST(ChoosePack, OffersTheGivenPacks) {
  QtUi ui = MakeUi();
  WhenModal([](QWidget* d) {
    QListWidget* files = Child<QListWidget>(d, "files");
    EXPECT_EQ(files->count(), 2);
    files->setCurrentRow(1);
    Click(d, "cmdOK");
  });
  const PackChoice choice = ui.ChoosePack({"a.quarzel", "b.quarzel"});
  EXPECT_EQ(choice.kind, PackChoiceKind::Chosen);
  EXPECT_EQ(choice.fileName, "b.quarzel");
}

// Maps of 5 x 3, 3 x 2 and 3 x 1 cells, divided by blank lines. The second has a name, which its
// caption shows; the captions of the others show their numbers. The upper-case W is there on
// purpose, for the test of letter case.
const std::string kThreeLevels =
    "#####\r\n#*.7#\r\n#####\r\n\r\n"
    ";name=Cave\r\n5\r\n#W#\r\n#o#\r\n\r\n"
    "###\r\n\r\n";

// The 5 x 5 block of preview cell (column c, row r), both from 1.
QImage Cell(const QImage& preview, int c, int r) {
  // Columns start at the left edge, but rows start one cell down because of the band at the top.
  // With 5-pixel cells, column 2 of row 1 begins at x = 5, y = 5.
  return preview.copy((c - 1) * kPreviewCellSize, r * kPreviewCellSize, kPreviewCellSize, kPreviewCellSize);
}

// Alpha plays no part, as QColor drops it when made from a QRgb. An image without pixels counts as
// black.
bool AllBlack(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (QColor(image.pixel(x, y)) != Qt::black) return false;
    }
  }
  return true;
}

TEST(LevelDialog, ListsTheLevelsAndPreviewsTheCurrentOne) {
  PackFixture pack(kThreeLevels);
  LevelDialog dialog(nullptr, TestDialogArt(), pack.File(), 1);
  QListWidget* list = Child<QListWidget>(&dialog, "lstLevNum");
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(1)->text(), "Cave");
  // List rows count from 0 and levels from 1, so level 1 is row 0.
  EXPECT_EQ(list->currentRow(), 0);

  const QImage& preview = dialog.PreviewImage();
  EXPECT_EQ(preview.size(), QSize(405, 321));
  EXPECT_TRUE(AllBlack(preview.copy(0, 0, 405, 5))) << "a band is left at the top";
  const auto strip = [](TileKind kind) { return Code(kind); };
  // The middle row is "#*.7#"; the preview shows the player with the strip that faces left.
  const int expected[3][5] = {
      {strip(TileKind::SteelWall), strip(TileKind::SteelWall), strip(TileKind::SteelWall), strip(TileKind::SteelWall),
       strip(TileKind::SteelWall)},
      {strip(TileKind::SteelWall), kPlayerLeftStrip, strip(TileKind::Dirt), strip(TileKind::Crystal),
       strip(TileKind::SteelWall)},
      {strip(TileKind::SteelWall), strip(TileKind::SteelWall), strip(TileKind::SteelWall), strip(TileKind::SteelWall),
       strip(TileKind::SteelWall)},
  };
  for (int r = 1; r <= 3; ++r) {
    for (int c = 1; c <= 5; ++c) {
      EXPECT_EQ(Cell(preview, c, r), Thumbnail(expected[r - 1][c - 1])) << "column " << c << " row " << r;
    }
  }
  // Five columns of 5 pixels end at x = 25. Below, the band and three rows end at y = 20.
  EXPECT_TRUE(AllBlack(preview.copy(25, 0, 380, 321))) << "nothing right of the map";
  EXPECT_TRUE(AllBlack(preview.copy(0, 20, 405, 301))) << "nothing below the map";
  // Number or name, then width and height; the height shown is one more than the map's rows, so 5
  // x 3 reads "5 , 4".
  EXPECT_EQ(dialog.PreviewCaption(), "1( 5 , 4 )");
}

TEST(LevelDialog, PreviewFollowsTheSelectionWhileTicked) {
  PackFixture pack(kThreeLevels);
  LevelDialog dialog(nullptr, TestDialogArt(), pack.File(), 1);
  dialog.show();
  QListWidget* list = Child<QListWidget>(&dialog, "lstLevNum");
  list->setCurrentRow(1);
  // A copy and not a reference, so it keeps the picture of the second level while the dialog goes
  // on drawing.
  const QImage cave = dialog.PreviewImage();
  // The map has an upper-case W here, which the preview draws as an empty cell.
  EXPECT_EQ(Cell(cave, 2, 1), Thumbnail(Code(TileKind::Empty))) << "the preview does not fold case";
  EXPECT_EQ(Cell(cave, 2, 2), Thumbnail(Code(TileKind::Boulder)));
  EXPECT_EQ(dialog.PreviewCaption(), "Cave( 3 , 3 )");

  QTest::mouseClick(Child<QCheckBox>(&dialog, "chkPreview"), Qt::LeftButton);
  ASSERT_FALSE(Child<QCheckBox>(&dialog, "chkPreview")->isChecked());
  list->setCurrentRow(2);
  EXPECT_EQ(dialog.PreviewImage(), cave) << "unticked: the last map stays";
  Child<QCheckBox>(&dialog, "chkPreview")->setChecked(true);
  EXPECT_EQ(dialog.PreviewImage(), cave) << "ticking alone draws nothing";
  // Row 2 is already current, so this click changes no selection. The preview has to answer the
  // click itself, or a player who ticks the box again could not bring up the selected map.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
  EXPECT_NE(dialog.PreviewImage(), cave);
  EXPECT_EQ(dialog.PreviewCaption(), "3( 3 , 2 )");
}

TEST(LevelDialog, OkReturnOrDoubleClickChooseTheSelectedLevelCancelEscapeAndCloseNothing) {
  struct Case {
    const char* what;
    std::int16_t levelNumber;
    std::function<void(LevelDialog&)> act;
    std::optional<std::int16_t> chosen;
  };
  const auto select = [](LevelDialog& d, int row) { Child<QListWidget>(&d, "lstLevNum")->setCurrentRow(row); };
  const Case cases[] = {
      {"OK on the current level", 2, [](LevelDialog& d) { Click(&d, "cmdOK"); }, 2},
      {"OK on another level", 2,
       [select](LevelDialog& d) {
         select(d, 2);
         Click(&d, "cmdOK");
       },
       3},
      {"Cancel", 2,
       [select](LevelDialog& d) {
         select(d, 2);
         Click(&d, "cmdCancel");
       },
       std::nullopt},
      {"close control", 2, [](LevelDialog& d) { d.close(); }, std::nullopt},
      {"OK with nothing selected", 0, [](LevelDialog& d) { Click(&d, "cmdOK"); }, 0},
      {"Return on another level", 2,
       [select](LevelDialog& d) {
         select(d, 2);
         QTest::keyClick(Child<QListWidget>(&d, "lstLevNum"), Qt::Key_Return);
       },
       3},
      {"keypad Enter", 2,
       [](LevelDialog& d) { QTest::keyClick(Child<QListWidget>(&d, "lstLevNum"), Qt::Key_Enter, Qt::KeypadModifier); },
       2},
      {"Return with nothing selected", 0, [](LevelDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, 0},
      {"double click", 2,
       [](LevelDialog& d) {
         QListWidget* list = Child<QListWidget>(&d, "lstLevNum");
         const QPoint at = list->visualItemRect(list->item(0)).center();
         QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
         QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
       },
       1},
      {"Escape", 2,
       [select](LevelDialog& d) {
         select(d, 2);
         QTest::keyClick(Child<QListWidget>(&d, "lstLevNum"), Qt::Key_Escape);
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PackFixture pack(kThreeLevels);
    LevelDialog dialog(nullptr, TestDialogArt(), pack.File(), c.levelNumber);
    dialog.show();
    c.act(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.ChosenLevel(), c.chosen);
  }
}

TEST(LevelDialog, CurrentLevelWithoutAnEntrySelectsNothing) {
  // The pack has levels 1 to 3, so these lie just outside the range and well outside it, on both
  // sides.
  for (const std::int16_t level : {std::int16_t{0}, std::int16_t{-2}, std::int16_t{4}, std::int16_t{9}}) {
    SCOPED_TRACE(level);
    PackFixture pack(kThreeLevels);
    LevelDialog dialog(nullptr, TestDialogArt(), pack.File(), level);
    dialog.show();
    QListWidget* list = Child<QListWidget>(&dialog, "lstLevNum");
    list->setFocus();
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_TRUE(AllBlack(dialog.PreviewImage()));
    EXPECT_EQ(dialog.PreviewCaption(), "");
  }
}

// With nothing selected no entry is current either (the list would mark it),
// also once the list has the keyboard focus; Down then selects the first.
TEST(ListDialogs, NothingSelectedMarksNothingAndDownSelectsTheFirst) {
  // Declared before the cases, so the level file exists for as long as a dialog may read it.
  PackFixture pack(kThreeLevels);
  struct Case {
    const char* name;
    // Builds the dialog on demand and hands it over as a QDialog, so that two unrelated dialog
    // classes can share the loop below.
    std::function<std::unique_ptr<QDialog>()> open;
    const char* list;
  };
  const Case cases[] = {
      {"pack chooser",
       [] {
         return std::make_unique<PacksDialog>(nullptr, TestDialogArt(), QStringList{"a.quarzel", "b.quarzel"});
       },
       "files"},
      {"level chooser on level 0",
       [&] { return std::make_unique<LevelDialog>(nullptr, TestDialogArt(), pack.File(), 0); }, "lstLevNum"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QDialog> dialog = c.open();
    dialog->show();
    QListWidget* list = Child<QListWidget>(dialog.get(), c.list);
    // Sent by hand because setFocus takes effect at once only in the active window, and a test
    // window may not be that.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(list, &focusIn);
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    QTest::keyClick(list, Qt::Key_Down);
    // From no current row, Down goes to row 0; were the first row secretly current, it would go to
    // row 1.
    EXPECT_EQ(list->currentRow(), 0);
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->row(list->selectedItems().front()), 0);
  }
}

TEST(ChooseLevel, ReturnsTheLevelChosenOnOk) {
  PackFixture pack(kThreeLevels);
  QtUi ui = MakeUi();
  WhenModal([](QWidget* d) {
    Child<QListWidget>(d, "lstLevNum")->setCurrentRow(1);
    Click(d, "cmdOK");
  });
  // The dialog starts on level 3, so the 2 can come only from the row picked above.
  EXPECT_EQ(ui.ChooseLevel(pack.File().string(), 3), std::optional<std::int16_t>(2));
}

// Every dialog opens with its middle over the middle of the game window,
// wherever that stands on the screen.
TEST(QtUi, EveryDialogOpensCentredOverTheGame) {
  PackFixture pack(kThreeLevels);
  QWidget game;
  game.setFixedSize(528, 428);
  game.move(100, 60);
  game.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&game));
  ASSERT_NE(game.frameGeometry().center(), game.screen()->availableGeometry().center());
  QtUi ui(&game, TestAssetsFolder(), {}, {});
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"message box", [&] { ui.ShowMessage(MessageId::ErrorTitle, {MessageId::FileMissing}); }},
      {"name box", [&] { ui.AskText(MessageId::CongratulationTitle, MessageId::HiscoreNamePrompt); }},
      {"hiscore table", [&] { ui.ShowHiscores(HiscoreTable{}); }},
      {"level chooser", [&] { ui.ChooseLevel(pack.File().string(), 1); }},
      {"pack chooser", [&] { ui.ChoosePack({"a.quarzel"}); }},
      {"about box", [&] { ui.ShowAbout(); }},
  };
  for (const auto& [what, call] : calls) {
    SCOPED_TRACE(what);
    WhenModal([&](QWidget* dialog) {
      const QPoint offset = dialog->frameGeometry().center() - game.frameGeometry().center();
      EXPECT_LE(offset.manhattanLength(), 2)
          << "centred at " << dialog->frameGeometry().center().x() << ", " << dialog->frameGeometry().center().y();
      dialog->close();
    });
    call();
  }
}

TEST(HiscoresDialog, ShowsTheTableWithScoresRightAligned) {
  HiscoreTable table;
  table.entries[0] = {"Иван", 1520};
  table.entries[1] = {"Аня", 7};
  // Entries 2 and 3 stay at their defaults and must show an empty name and a 0. The negative score
  // checks that the sign is kept.
  table.entries[4] = {"", -15};
  HiscoresDialog dialog(nullptr, TestDialogArt(), table);
  const char* names[] = {"Иван", "Аня", "", "", ""};
  const char* scores[] = {"1520", "7", "0", "0", "-15"};
  for (int k = 0; k < 5; ++k) {
    // The pointer from qPrintable lives until the end of the full statement, which is long enough
    // for the lookup and the failure message.
    const QLabel* name = Child<QLabel>(&dialog, qPrintable(QString("lblName%1").arg(k)));
    const QLabel* score = Child<QLabel>(&dialog, qPrintable(QString("lblScore%1").arg(k)));
    EXPECT_EQ(name->text(), names[k]);
    EXPECT_EQ(score->text(), scores[k]);
    EXPECT_EQ(name->pos(), QPoint(108, 52 + 24 * k));
    // QRect::right() is the last column inside the rectangle, so 1 is added to get the edge
    // itself.
    EXPECT_EQ(score->geometry().right() + 1, 317) << "scores share their right edge";
  }
  dialog.show();
  Click(&dialog, "cmdOK");
  EXPECT_FALSE(dialog.isVisible());
}

// The dialogs that only show something close on Return, Enter, Space and
// Escape, also when the key reaches the control that has the focus (the
// statistics' list), but not on a key held since before they opened.
TEST(ShowingDialogs, ReturnEnterSpaceAndEscapeCloseThemARepeatDoesNot) {
  struct Case {
    const char* what;
    std::function<std::unique_ptr<GameDialog>()> make;
    std::function<QWidget*(GameDialog&)> keysTo;
  };
  const Case cases[] = {
      {"the hiscore table", [] { return std::make_unique<HiscoresDialog>(nullptr, TestDialogArt(), HiscoreTable{}); },
       [](GameDialog& dialog) -> QWidget* { return &dialog; }},
      {"the statistics",
       [] {
         return std::make_unique<StatsDialog>(nullptr, TestDialogArt(), QStringList{"Уровень 1", "Уровень 2"});
       },
       [](GameDialog& dialog) -> QWidget* { return dialog.findChild<QListWidget*>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape}) {
      SCOPED_TRACE(key);
      const std::unique_ptr<GameDialog> dialog = c.make();
      dialog->show();
      QWidget* target = c.keysTo(*dialog);
      ASSERT_NE(target, nullptr);
      QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
      if (key != Qt::Key_Escape) {
        QApplication::sendEvent(target, &repeat);
        EXPECT_TRUE(dialog->isVisible()) << "a key held since before the dialog opened";
      }
      QTest::keyClick(target, key);
      EXPECT_FALSE(dialog->isVisible());
    }
    const std::unique_ptr<GameDialog> dialog = c.make();
    dialog->show();
    QTest::keyClick(c.keysTo(*dialog), Qt::Key_A);
    EXPECT_TRUE(dialog->isVisible()) << "any other key leaves it open";
  }
}

TEST(HiscoresDialog, LongNameStopsShortOfItsScore) {
  HiscoreTable table;
  // A name far wider than the dialog has room for; its label has to end left of the score and not
  // run under it.
  table.entries[0] = {std::string(126, 'W'), 123456};
  HiscoresDialog dialog(nullptr, TestDialogArt(), table);
  const QLabel* name = Child<QLabel>(&dialog, "lblName0");
  EXPECT_LT(name->geometry().right(), Child<QLabel>(&dialog, "lblScore0")->x());
}

TEST(AboutDialog, OkCloses) {
  AboutDialog dialog(nullptr, TestDialogArt());
  dialog.show();
  // Compares the first 21 characters, so the later wording can change without touching this test.
  EXPECT_EQ(Child<QLabel>(&dialog, "Label3")->text().left(21), "Вам нужно собрать нес");
  Click(&dialog, "cmdOK");
  EXPECT_FALSE(dialog.isVisible());
}

TEST(OpenInEditor, MissingFileIsAnError) {
  QtUi ui = MakeUi();
  const ScratchFolder scratch = testing::MakeScratchFolder();
  const Result<> opened = ui.OpenInEditor(scratch.Path() / "no-such.quarzel");
  ASSERT_FALSE(opened);
  EXPECT_FALSE(opened.error().empty());
}

// The table of the menus holds each command once; what is built from it
// runs each from its own item, wherever the focus is.
TEST(GameMenus, EachItemRunsItsOwnCommand) {
  QMenuBar bar;
  std::vector<MenuCommand> ran;
  BuildGameMenus(&bar, [&](MenuCommand command) { ran.push_back(command); });
  std::set<MenuCommand> commands;
  for (const QAction* menu : bar.actions()) {
    ASSERT_NE(menu->menu(), nullptr);
    EXPECT_FALSE(menu->text().isEmpty());
    for (QAction* action : menu->menu()->actions()) {
      if (action->isSeparator()) continue;
      SCOPED_TRACE(action->text().toStdString());
      EXPECT_FALSE(action->text().isEmpty());
      EXPECT_EQ(action->shortcutContext(), Qt::ApplicationShortcut);
      EXPECT_TRUE(action->isEnabled());
      EXPECT_FALSE(action->isCheckable());
      ran.clear();
      action->trigger();
      ASSERT_EQ(ran.size(), 1u);
      EXPECT_TRUE(commands.insert(ran[0]).second) << "a second item runs the same command";
    }
  }
  EXPECT_EQ(commands.size(), static_cast<std::size_t>(MenuCommand::About) + 1) << "a command no item runs";
}

TEST(GameMenus, ShortcutRunsItsCommandFromTheWindow) {
  QMainWindow window;
  std::vector<MenuCommand> ran;
  BuildGameMenus(window.menuBar(), [&](MenuCommand command) { ran.push_back(command); });
  window.show();
  window.activateWindow();
  // Shortcuts are matched for the active window, so keys sent before it is active would be lost.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_F9);
  QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(ran, (std::vector<MenuCommand>{MenuCommand::ChooseLevel, MenuCommand::ChoosePack}));
}

TEST(GameMenus, F10OpensTheFirstMenu) {
  QMainWindow window;
  BuildGameMenus(window.menuBar(), [](MenuCommand) {});
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_F10);
  QMenu* first = window.menuBar()->actions().front()->menu();
  EXPECT_EQ(window.menuBar()->activeAction(), window.menuBar()->actions().front());
  EXPECT_TRUE(first->isVisible());
  first->close();
}

TEST(GameMenus, BarAndDropDownsAreDarkBlue) {
  QMainWindow window;
  BuildGameMenus(window.menuBar(), [](MenuCommand) {});
  ColourMenuBar(window.menuBar());
  window.resize(400, 200);
  window.show();
  const QColor dark(0, 0, 150);
  const QImage bar = window.menuBar()->grab().toImage();
  // A point 3 pixels from the right edge lies beyond the last caption, so it shows the bar's own
  // background.
  EXPECT_EQ(QColor(bar.pixel(bar.width() - 3, bar.height() / 2)), dark);
  for (QMenu* menu : window.menuBar()->findChildren<QMenu*>()) {
    // A menu that has not popped up has no proper size yet, and grab draws the widget at its
    // current one.
    menu->adjustSize();
    const QImage drop = menu->grab().toImage();
    // Near the lower right corner, clear of the captions and a little inside the frame.
    EXPECT_EQ(QColor(drop.pixel(drop.width() - 3, drop.height() - 3)), dark) << menu->title().toStdString();
  }
}

}  // namespace
}  // namespace quarzel::desktop
