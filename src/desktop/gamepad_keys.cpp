/*
 * Turns gamepad events into presses and releases of the game's keys. Each change of a control
 * follows the same steps: take the held keys with HeldNow(), update the pad's state, then let
 * Follow() pass the differences to keys_. Query() reads only that latch. Start and Back bypass it
 * and come back as commands.
 */
#include "desktop/gamepad_keys.h"

namespace quarzel::desktop {
namespace {

std::size_t Index(Key key) {
  return static_cast<std::size_t>(key);
}

std::optional<Key> KeyOf(PadButton button) {
  switch (button) {
    case PadButton::DpadLeft: return Key::Left;
    case PadButton::DpadRight: return Key::Right;
    case PadButton::DpadUp: return Key::Up;
    case PadButton::DpadDown: return Key::Down;
    case PadButton::A: return Key::Space;
    default: return std::nullopt;
  }
}

}  // namespace

bool GamepadKeys::Query(Key key) {
  return keys_.Query(key);
}

std::optional<MenuCommand> GamepadKeys::Button(int pad, PadButton button, bool down, bool dialogOpen) {
  if (const std::optional<Key> key = KeyOf(button)) {
    const KeySet before = HeldNow();
    // The first event from a pad creates its entry, with nothing held and the stick centred.
    pads_[pad].buttons[Index(*key)] = down;
    Follow(before, dialogOpen);
    return std::nullopt;
  }
  if (!down || dialogOpen) return std::nullopt;
  if (button == PadButton::Start) return MenuCommand::Pause;
  if (button == PadButton::Back) return MenuCommand::Restart;
  return std::nullopt;
}

void GamepadKeys::Axis(int pad, PadAxis axis, int value, bool dialogOpen) {
  if (axis == PadAxis::Other) return;
  const KeySet before = HeldNow();
  (axis == PadAxis::LeftX ? pads_[pad].x : pads_[pad].y) = value;
  Follow(before, dialogOpen);
}

void GamepadKeys::Removed(int pad) {
  const KeySet before = HeldNow();
  // Dropping a pad can only release keys, so the dialog flag passed next makes no difference.
  pads_.erase(pad);
  Follow(before, false);
}

// A key is held while any pad's button or stick asks for it, so releasing the D-pad changes
// nothing if the stick still leans that way. A stick at x = -20000, y = 13000 holds Left and Down;
// exactly 12000 holds nothing.
GamepadKeys::KeySet GamepadKeys::HeldNow() const {
  KeySet held{};
  for (const auto& [id, pad] : pads_) {
    for (std::size_t i = 0; i < kKeyCount; ++i) held[i] = held[i] || pad.buttons[i];
    // The stick leans into up to two directions; the keyboard's order of
    // keys decides between them, as between two arrow keys held together.
    held[Index(Key::Left)] = held[Index(Key::Left)] || pad.x < -kDeadZone;
    held[Index(Key::Right)] = held[Index(Key::Right)] || pad.x > kDeadZone;
    held[Index(Key::Up)] = held[Index(Key::Up)] || pad.y < -kDeadZone;
    held[Index(Key::Down)] = held[Index(Key::Down)] || pad.y > kDeadZone;
  }
  return held;
}

void GamepadKeys::Follow(const KeySet& before, bool dialogOpen) {
  const KeySet now = HeldNow();
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    if (before[i] == now[i]) continue;
    const Key key = static_cast<Key>(i);
    if (!now[i]) {
      keys_.Release(key);
    } else if (dialogOpen) {
      keys_.Hold(key);  // the press was the dialog's; what stays down counts
    } else {
      keys_.Press(key);
    }
  }
}

}  // namespace quarzel::desktop
