#include "desktop/key_filter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace quarzel {
namespace {

using desktop::KeyFilter;

// What happens to the Right key while a modal dialog is open over the game
// window. The events go through the window system's entry, as a real
// keyboard's do, so a window blocked by the dialog never receives them.
enum class WhileOpen {
  ReleasedToTheGameWindow,  // the dialog has not taken the focus yet
  ReleasedToTheDialog,
  KeptDown,  // the keyboard repeats it into the game window once the dialog has gone
};

// The game window on screen with a key filter on the whole application, as
// the game sets them up; the filter comes off again when the test ends.
class FilteredGameWindow {
 public:
  ~FilteredGameWindow() { qApp->removeEventFilter(&keys); }

  // Shows the window and, once it is on screen, starts filtering.
  [[nodiscard]] bool Show() {
    window.resize(200, 100);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    qApp->installEventFilter(&keys);
    return true;
  }

  QWidget window;
  KeyFilter keys;
};

// Opens `dialog` over the game window as the game opens its dialogs.
[[nodiscard]] bool ShowModal(QDialog& dialog) {
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  return QTest::qWaitForWindowExposed(&dialog);
}

struct DialogCase {
  const char* name;
  WhileOpen whileOpen;
  bool downAfterwards;
};

// A key pressed, then a dialog opened and closed: the key state agrees with
// the keyboard afterwards, whichever window saw the release.
TEST(KeyFilter, KeyStateAgreesWithTheKeyboardAfterADialog) {
  const DialogCase cases[] = {
      {"released while the game window kept the focus", WhileOpen::ReleasedToTheGameWindow, false},
      {"released in the dialog", WhileOpen::ReleasedToTheDialog, false},
      {"held through the dialog", WhileOpen::KeptDown, true},
  };
  for (const DialogCase& c : cases) {
    FilteredGameWindow game;
    ASSERT_TRUE(game.Show()) << c.name;

    QTest::keyPress(game.window.windowHandle(), Qt::Key_Right);
    EXPECT_TRUE(game.keys.Query(Key::Right)) << c.name;
    QDialog dialog(&game.window);
    ASSERT_TRUE(ShowModal(dialog)) << c.name;
    switch (c.whileOpen) {
      case WhileOpen::ReleasedToTheGameWindow: QTest::keyRelease(game.window.windowHandle(), Qt::Key_Right); break;
      case WhileOpen::ReleasedToTheDialog: QTest::keyRelease(dialog.windowHandle(), Qt::Key_Right); break;
      case WhileOpen::KeptDown: break;
    }
    dialog.close();
    if (c.whileOpen == WhileOpen::KeptDown) {
      qt_handleKeyEvent(game.window.windowHandle(), QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, {}, true);
    }
    EXPECT_EQ(game.keys.Query(Key::Right), c.downAfterwards) << c.name;
    EXPECT_EQ(game.keys.Query(Key::Right), c.downAfterwards) << c.name << ", asked again";
  }
}

// Keys typed into a dialog are the dialog's, not steps of the player.
TEST(KeyFilter, PressInADialogIsNoStep) {
  FilteredGameWindow game;
  ASSERT_TRUE(game.Show());
  QDialog dialog(&game.window);
  ASSERT_TRUE(ShowModal(dialog));
  QTest::keyPress(dialog.windowHandle(), Qt::Key_Down);
  EXPECT_FALSE(game.keys.Query(Key::Down));
  QTest::keyRelease(dialog.windowHandle(), Qt::Key_Down);
  dialog.close();
  EXPECT_FALSE(game.keys.Query(Key::Down));
}

// Between dialogs the filter keeps a tap until it is asked, and a held key
// stays down until its release.
TEST(KeyFilter, TapIsSeenOnceAndAHeldKeyUntilItsRelease) {
  FilteredGameWindow game;
  ASSERT_TRUE(game.Show());
  QWindow* window = game.window.windowHandle();
  QTest::keyClick(window, Qt::Key_Space);
  EXPECT_TRUE(game.keys.Query(Key::Space));
  EXPECT_FALSE(game.keys.Query(Key::Space));
  QTest::keyPress(window, Qt::Key_Left);
  EXPECT_TRUE(game.keys.Query(Key::Left));
  EXPECT_TRUE(game.keys.Query(Key::Left));
  QTest::keyRelease(window, Qt::Key_Left);
  EXPECT_FALSE(game.keys.Query(Key::Left));
}

}  // namespace
}  // namespace quarzel
