#pragma once

#include <array>
#include <map>
#include <optional>

#include "app/menu_commands.h"
#include "core/key_latch.h"
#include "core/ports.h"

namespace quarzel::desktop {

// The controls of a gamepad that the game uses, whatever its make.
enum class PadButton { DpadLeft, DpadRight, DpadUp, DpadDown, A, Start, Back, Other };
enum class PadAxis { LeftX, LeftY, Other };

// Gamepads as the game's keys: the D-pad and the left stick walk like the
// arrow keys, A is Space; Start and Back ask for Pause and Restart. Like a
// key, a control counts while it is really down; a press while a dialog is
// open is the dialog's, so a tap there is no step afterwards.
class GamepadKeys : public KeyState {
 public:
  // How far the stick must lean (of 32767) before it walks.
  static constexpr int kDeadZone = 12000;

  bool Query(Key key) override;

  // A control of pad `pad` changed. A press of Start or Back outside a
  // dialog returns its command.
  std::optional<MenuCommand> Button(int pad, PadButton button, bool down, bool dialogOpen);
  void Axis(int pad, PadAxis axis, int value, bool dialogOpen);
  // The pad was unplugged: whatever it held is released.
  void Removed(int pad);

 private:
  using KeySet = std::array<bool, kKeyCount>;

  struct Pad {
    KeySet buttons{};  // by Key: the D-pad and A
    int x = 0;
    int y = 0;
  };
  KeySet HeldNow() const;
  void Follow(const KeySet& before, bool dialogOpen);

  std::map<int, Pad> pads_;
  KeyLatch keys_;
};

// Either of two key sources: the keyboard and the gamepads play together.
class EitherKeys : public KeyState {
 public:
  EitherKeys(KeyState& first, KeyState& second) : first_(first), second_(second) {}
  bool Query(Key key) override {
    // Both are asked, so both forget their presses.
    const bool first = first_.Query(key);
    const bool second = second_.Query(key);
    return first || second;
  }

 private:
  KeyState& first_;
  KeyState& second_;
};

}  // namespace quarzel::desktop
