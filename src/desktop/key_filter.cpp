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
  return keys_.Query(key);
}

void KeyFilter::ReleaseAll() {
  keys_.ReleaseAll();
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (const std::optional<Key> key = GameKey(keyEvent->key()); key && !keyEvent->isAutoRepeat()) {
      // Keys typed into a dialog are the dialog's, not steps of the player.
      if (type == QEvent::KeyPress && QApplication::activeModalWidget() == nullptr) {
        keys_.Press(*key);
      } else if (type == QEvent::KeyRelease) {
        keys_.Release(*key);
      }
    }
  } else if (type == QEvent::ApplicationDeactivate) {
    ReleaseAll();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace quarzel::desktop
