#pragma once

#include <QObject>

#include "core/key_latch.h"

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
  KeyLatch keys_;
};

}  // namespace quarzel::desktop
