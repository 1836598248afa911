#include "desktop/key_filter.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <optional>

namespace quarzel::desktop {
namespace {

std::optional<Key> GameKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Space: return Key::Space;
    default: return std::nullopt;
  }
}

}  // namespace

bool KeyFilter::Query(Key key) {
  KeyRecord& k = keys_[static_cast<std::size_t>(key)];
  const bool pressed = k.down || k.pressedSinceQuery;
  k.pressedSinceQuery = false;
  return pressed;
}

void KeyFilter::ReleaseAll() {
  keys_ = {};
}

void KeyFilter::ForgetHeldKeys() {
  for (KeyRecord& k : keys_) k.down = false;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (const std::optional<Key> key = GameKey(keyEvent->key())) {
      KeyRecord& k = keys_[static_cast<std::size_t>(*key)];
      // Keys typed into a dialog are the dialog's, not steps of the player.
      const bool forTheGame = QApplication::activeModalWidget() == nullptr;
      if (type == QEvent::KeyRelease) {
        if (!keyEvent->isAutoRepeat()) k.down = false;
      } else if (forTheGame && !keyEvent->isAutoRepeat()) {
        k.down = true;
        k.pressedSinceQuery = true;
      } else if (forTheGame) {
        // The keyboard repeats only a key that is down: one held through a
        // dialog counts again, though its first press went unseen.
        k.down = true;
      }
    }
  } else if (type == QEvent::WindowBlocked) {
    // A modal dialog has opened: from now on a release may go to the dialog
    // or, while the blocked window still has the focus, nowhere at all.
    ForgetHeldKeys();
  } else if (type == QEvent::ApplicationDeactivate) {
    ReleaseAll();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace quarzel::desktop
