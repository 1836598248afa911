#include "desktop/key_filter.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <optional>

namespace quarzel::desktop {
namespace {

// W A S D walk like the arrows, also on a Russian layout (Ц Ф Ы В are the
// same keys there). With Ctrl, Alt or Meta they belong to the shortcuts
// (Ctrl+S), so only the release is seen then, which ends a held step.
std::optional<Key> LetterKey(const QKeyEvent& event) {
  constexpr Qt::KeyboardModifiers kCommandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  if (event.type() == QEvent::KeyPress && (event.modifiers() & kCommandModifiers)) return std::nullopt;
  struct Letter {
    int latin;
    int cyrillic;
    Key key;
  };
  static constexpr Letter kLetters[] = {{Qt::Key_A, 0x0424, Key::Left},
                                        {Qt::Key_D, 0x0412, Key::Right},
                                        {Qt::Key_W, 0x0426, Key::Up},
                                        {Qt::Key_S, 0x042B, Key::Down}};
  for (const Letter& letter : kLetters) {
    if (event.key() == letter.latin || event.key() == letter.cyrillic) return letter.key;
  }
  return std::nullopt;
}

std::optional<Key> GameKey(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Space: return Key::Space;
    default: return LetterKey(event);
  }
}

}  // namespace

bool KeyFilter::Query(Key key) {
  return keys_.Query(key);
}

void KeyFilter::ReleaseAll() {
  keys_.ReleaseAll();
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (const std::optional<Key> key = GameKey(*keyEvent)) {
      // Keys typed into a dialog are the dialog's, not steps of the player.
      const bool forTheGame = QApplication::activeModalWidget() == nullptr;
      if (type == QEvent::KeyRelease) {
        if (!keyEvent->isAutoRepeat()) keys_.Release(*key);
      } else if (forTheGame && !keyEvent->isAutoRepeat()) {
        keys_.Press(*key);
      } else if (forTheGame) {
        // The keyboard repeats only a key that is down: one held through a
        // dialog counts again, though its first press went unseen.
        keys_.Hold(*key);
      }
    }
  } else if (type == QEvent::WindowBlocked) {
    // A modal dialog has opened: from now on a release may go to the dialog
    // or, while the blocked window still has the focus, nowhere at all. The
    // presses not yet asked for still count.
    for (std::size_t k = 0; k < kKeyCount; ++k) keys_.Release(static_cast<Key>(k));
  } else if (type == QEvent::ApplicationDeactivate) {
    ReleaseAll();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace quarzel::desktop
