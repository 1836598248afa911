#pragma once

#include <QObject>
#include <array>

#include "app/ports.h"

namespace quarzel::desktop {

// Watches the keyboard for the whole application, whichever widget has the
// focus, and answers the game's key queries.
class KeyFilter : public QObject, public KeyState {
  Q_OBJECT

 public:
  explicit KeyFilter(QObject* parent = nullptr) : QObject(parent) {}

  bool Query(Key key) override;

  // Forgets every key, e.g. when the window loses the focus and key releases
  // would go unseen.
  void ReleaseAll();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Keeps the presses not yet asked for, but no key counts as held.
  void ForgetHeldKeys();

  struct KeyRecord {
    bool down = false;
    bool pressedSinceQuery = false;
  };
  std::array<KeyRecord, 5> keys_{};
};

}  // namespace quarzel::desktop
