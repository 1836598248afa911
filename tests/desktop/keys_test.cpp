/*
 * Checks which Qt key events KeyFilter turns into game keys, and when it lets go of them. Events
 * are sent straight to a widget that the filter watches, so no window has to be shown or focused.
 * The filter's answers are then read by querying the game keys, which also forgets taps, so two
 * reads in a row tell a held key from a tapped one.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <optional>

#include "desktop/key_filter.h"

namespace quarzel::desktop {
namespace {

constexpr Key kAllKeys[] = {Key::Left, Key::Right, Key::Up, Key::Down, Key::Space};

// A filter watching one widget, and the keys it reports after an event.
class WatchedKeys {
 public:
  WatchedKeys() { target_.installEventFilter(&keys_); }
  void Send(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The event can live on the stack because sendEvent delivers it before returning and takes no
    // ownership.
    QKeyEvent event(type, key, modifiers);
    QApplication::sendEvent(&target_, &event);
  }
  // The one key reported (all are queried, which forgets the presses).
  std::optional<Key> Reported() {
    std::optional<Key> found;
    for (const Key key : kAllKeys) {
      if (keys_.Query(key)) {
        // Tests whether the optional already holds a key, not which key it is, so a Qt key that
        // maps to two game keys fails here.
        EXPECT_FALSE(found) << "two keys reported";
        found = key;
      }
    }
    return found;
  }

 private:
  QWidget target_;
  KeyFilter keys_;
};

TEST(Keys, LettersWalkLikeTheArrows) {
  struct Case {
    // A plain int, since Qt reports a Cyrillic letter by its Unicode code point, for which Qt::Key
    // has no named value.
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    std::optional<Key> key;
  };
  const Case cases[] = {
      {Qt::Key_Left, Qt::NoModifier, Key::Left},
      {Qt::Key_Space, Qt::NoModifier, Key::Space},
      {Qt::Key_A, Qt::NoModifier, Key::Left},
      {Qt::Key_D, Qt::NoModifier, Key::Right},
      {Qt::Key_W, Qt::NoModifier, Key::Up},
      {Qt::Key_S, Qt::NoModifier, Key::Down},
      {Qt::Key_S, Qt::ShiftModifier, Key::Down},
      {0x0424, Qt::NoModifier, Key::Left},             // Ф, where A is on a Russian layout
      {0x0412, Qt::NoModifier, Key::Right},            // В
      {0x0426, Qt::NoModifier, Key::Up},               // Ц
      {0x042B, Qt::NoModifier, Key::Down},             // Ы
      {Qt::Key_S, Qt::ControlModifier, std::nullopt},  // Ctrl+S switches the sound
      {Qt::Key_W, Qt::AltModifier, std::nullopt},
      {Qt::Key_Q, Qt::NoModifier, std::nullopt},
      {Qt::Key_E, Qt::NoModifier, std::nullopt},
      {0x0419, Qt::NoModifier, std::nullopt},  // Й, where Q is
  };
  for (const Case& c : cases) {
    WatchedKeys keys;
    keys.Send(QEvent::KeyPress, c.qtKey, c.modifiers);
    EXPECT_EQ(keys.Reported(), c.key) << std::hex << c.qtKey;
    // A press that was merely remembered would be gone after the first read, so the same answer
    // again shows the key is held.
    EXPECT_EQ(keys.Reported(), c.key) << std::hex << c.qtKey << " is still down";
    keys.Send(QEvent::KeyRelease, c.qtKey, c.modifiers);
    EXPECT_EQ(keys.Reported(), std::nullopt) << std::hex << c.qtKey << " after its release";
  }
}

TEST(Keys, ReleaseWithCtrlEndsAHeldLetter) {
  WatchedKeys keys;
  keys.Send(QEvent::KeyPress, Qt::Key_S);
  // Ctrl+S as a press is no step, but a release must count whatever the modifiers. Were it
  // ignored, S would stay down and the second read below would give Down again instead of nothing.
  keys.Send(QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(keys.Reported(), Key::Down) << "the press still counts once";
  EXPECT_EQ(keys.Reported(), std::nullopt);
}

}  // namespace
}  // namespace quarzel::desktop
