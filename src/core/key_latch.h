#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "core/ports.h"

namespace quarzel {

// The game's keys as it queries them: a key counts while it is down, and a
// press counts once even when the key is up again before the next query.
class KeyLatch : public KeyState {
 public:
  bool Query(Key key) override {
    Record& k = keys_[Index(key)];
    const bool pressed = k.down || k.pressedSinceQuery;
    k.pressedSinceQuery = false;
    return pressed;
  }

  void Press(Key key) { keys_[Index(key)] = {true, true}; }
  void Release(Key key) { keys_[Index(key)].down = false; }
  // Down, though its press went unseen (a key held through a dialog); counts
  // no press.
  void Hold(Key key) { keys_[Index(key)].down = true; }
  // Pressed and released between two queries.
  void Tap(Key key) { keys_[Index(key)] = {false, true}; }
  // Forgets every key and every press.
  void ReleaseAll() { keys_ = {}; }
  // True while a query may answer yes: a key is down or was pressed since.
  bool AnyActive() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const Record& k) { return k.down || k.pressedSinceQuery; });
  }

 private:
  struct Record {
    bool down = false;
    bool pressedSinceQuery = false;
  };
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

  // Indexed by Key: the keyboard is polled on almost every pass.
  std::array<Record, kKeyCount> keys_{};
};

}  // namespace quarzel
