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
    QWidget game;
    game.resize(200, 100);
    game.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&game)) << c.name;
    KeyFilter keys;
    qApp->installEventFilter(&keys);

    QTest::keyPress(game.windowHandle(), Qt::Key_Right);
    EXPECT_TRUE(keys.Query(Key::Right)) << c.name;
    QDialog dialog(&game);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog)) << c.name;
    switch (c.whileOpen) {
      case WhileOpen::ReleasedToTheGameWindow: QTest::keyRelease(game.windowHandle(), Qt::Key_Right); break;
      case WhileOpen::ReleasedToTheDialog: QTest::keyRelease(dialog.windowHandle(), Qt::Key_Right); break;
      case WhileOpen::KeptDown: break;
    }
    dialog.close();
    if (c.whileOpen == WhileOpen::KeptDown) {
      qt_handleKeyEvent(game.windowHandle(), QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, {}, true);
    }
    EXPECT_EQ(keys.Query(Key::Right), c.downAfterwards) << c.name;
    EXPECT_EQ(keys.Query(Key::Right), c.downAfterwards) << c.name << ", asked again";
    qApp->removeEventFilter(&keys);
  }
}

// Keys typed into a dialog are the dialog's, not steps of the player.
TEST(KeyFilter, PressInADialogIsNoStep) {
  QWidget game;
  game.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&game));
  KeyFilter keys;
  qApp->installEventFilter(&keys);
  QDialog dialog(&game);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QTest::keyPress(dialog.windowHandle(), Qt::Key_Down);
  EXPECT_FALSE(keys.Query(Key::Down));
  QTest::keyRelease(dialog.windowHandle(), Qt::Key_Down);
  dialog.close();
  EXPECT_FALSE(keys.Query(Key::Down));
  qApp->removeEventFilter(&keys);
}

// Between dialogs the filter keeps a tap until it is asked, and a held key
// stays down until its release.
TEST(KeyFilter, TapIsSeenOnceAndAHeldKeyUntilItsRelease) {
  QWidget game;
  game.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&game));
  KeyFilter keys;
  qApp->installEventFilter(&keys);
  QTest::keyClick(game.windowHandle(), Qt::Key_Space);
  EXPECT_TRUE(keys.Query(Key::Space));
  EXPECT_FALSE(keys.Query(Key::Space));
  QTest::keyPress(game.windowHandle(), Qt::Key_Left);
  EXPECT_TRUE(keys.Query(Key::Left));
  EXPECT_TRUE(keys.Query(Key::Left));
  QTest::keyRelease(game.windowHandle(), Qt::Key_Left);
  EXPECT_FALSE(keys.Query(Key::Left));
  qApp->removeEventFilter(&keys);
}

}  // namespace
}  // namespace quarzel
