#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "desktop/gamepad_keys.h"
#include "desktop/sdl_gamepads.h"

namespace quarzel::desktop {
namespace {

constexpr Key kAllKeys[] = {Key::Left, Key::Right, Key::Up, Key::Down, Key::Space};

// Asks once for each key in kAllKeys and collects the ones that are down or were tapped. The
// queries change the state: after a press and release of A the first call gives {Space} and the
// second gives {}.
std::set<Key> Reported(KeyState& keys) {
  std::set<Key> found;
  for (const Key key : kAllKeys) {
    if (keys.Query(key)) found.insert(key);
  }
  return found;
}

// One thing a pad does, or a query of every key with what it must report.
struct Step {
  enum Kind { Press, Release, Lean, Unplug, Query } kind;
  int pad = 1;
  PadButton button = PadButton::Other;
  PadAxis axis = PadAxis::Other;
  int value = 0;
  // Handed to GamepadKeys with button and axis steps; unplug and query steps ignore it.
  bool dialogOpen = false;
  std::set<Key> expected = {};
};

// dialogOpen comes before pad, so a step for another pad has to spell out false first, as in
// Press(PadButton::DpadLeft, false, 2).
Step Press(PadButton button, bool dialogOpen = false, int pad = 1) {
  return {Step::Press, pad, button, PadAxis::Other, 0, dialogOpen};
}
Step Release(PadButton button, bool dialogOpen = false, int pad = 1) {
  return {Step::Release, pad, button, PadAxis::Other, 0, dialogOpen};
}
Step Lean(PadAxis axis, int value, bool dialogOpen = false, int pad = 1) {
  return {Step::Lean, pad, PadButton::Other, axis, value, dialogOpen};
}
Step Unplug(int pad) {
  return {Step::Unplug, pad};
}
Step Expect(std::set<Key> keys) {
  return {Step::Query, 1, PadButton::Other, PadAxis::Other, 0, false, std::move(keys)};
}

TEST(GamepadKeys, ControlsActAsTheGameKeys) {
  // One past the dead zone is the smallest lean that must count. The table also leans by exactly
  // kDeadZone and expects no key, so the two cases together fix the boundary as exclusive.
  constexpr int kLean = GamepadKeys::kDeadZone + 1;
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"D-pad and A",
       {Press(PadButton::DpadLeft), Expect({Key::Left}), Release(PadButton::DpadLeft), Expect({}),
        Press(PadButton::DpadRight), Expect({Key::Right}), Release(PadButton::DpadRight), Press(PadButton::DpadUp),
        Expect({Key::Up}), Release(PadButton::DpadUp), Press(PadButton::DpadDown), Expect({Key::Down}),
        Release(PadButton::DpadDown), Press(PadButton::A), Expect({Key::Space}), Release(PadButton::A), Expect({})}},
      {"a held control stays down", {Press(PadButton::DpadUp), Expect({Key::Up}), Expect({Key::Up})}},
      {"a tap between two queries counts once",
       {Press(PadButton::A), Release(PadButton::A), Expect({Key::Space}), Expect({})}},
      {"other buttons are no keys", {Press(PadButton::Other), Lean(PadAxis::Other, 32767), Expect({})}},
      {"the stick beyond its dead zone",
       {Lean(PadAxis::LeftX, -kLean), Expect({Key::Left}), Lean(PadAxis::LeftX, kLean), Expect({Key::Right}),
        Lean(PadAxis::LeftX, 0), Lean(PadAxis::LeftY, -32768), Expect({Key::Up}), Lean(PadAxis::LeftY, 32767),
        Expect({Key::Down}), Lean(PadAxis::LeftY, 0), Expect({})}},
      {"the stick within its dead zone",
       {Lean(PadAxis::LeftX, GamepadKeys::kDeadZone), Lean(PadAxis::LeftY, -GamepadKeys::kDeadZone), Expect({})}},
      {"a stick leaning across gives both directions",
       {Lean(PadAxis::LeftX, -20000), Lean(PadAxis::LeftY, 20000), Expect({Key::Left, Key::Down})}},
      {"stick and D-pad on one direction",
       {Lean(PadAxis::LeftX, kLean), Press(PadButton::DpadRight), Lean(PadAxis::LeftX, 0), Expect({Key::Right}),
        Release(PadButton::DpadRight), Expect({})}},
      {"a tap in a dialog is the dialog's",
       {Press(PadButton::DpadLeft, true), Release(PadButton::DpadLeft, true), Expect({})}},
      {"pressed in a dialog and still held afterwards", {Press(PadButton::DpadLeft, true), Expect({Key::Left})}},
      {"leaned in a dialog and back", {Lean(PadAxis::LeftX, -30000, true), Lean(PadAxis::LeftX, 0, true), Expect({})}},
      {"leaned in a dialog and still leaning", {Lean(PadAxis::LeftX, -30000, true), Expect({Key::Left})}},
      {"held into a dialog and released there",
       {Press(PadButton::DpadDown), Expect({Key::Down}), Release(PadButton::DpadDown, true), Expect({})}},
      {"held into a dialog and after it", {Press(PadButton::A), Expect({Key::Space}), Expect({Key::Space})}},
      {"two pads together",
       {Press(PadButton::DpadLeft, false, 1), Press(PadButton::DpadLeft, false, 2),
        Release(PadButton::DpadLeft, false, 2), Expect({Key::Left}), Release(PadButton::DpadLeft, false, 1),
        Expect({})}},
      {"an unplugged pad lets go",
       {Press(PadButton::DpadUp, false, 3), Lean(PadAxis::LeftX, 30000, false, 3), Expect({Key::Up, Key::Right}),
        Unplug(3), Expect({})}},
  };
  for (const Case& c : cases) {
    // A fresh state for each case, so a control left held, as in "a held control stays down",
    // can't leak into the next one.
    GamepadKeys keys;
    int stepNumber = 0;
    for (const Step& step : c.steps) {
      ++stepNumber;
      switch (step.kind) {
        case Step::Press:
        case Step::Release:
          // Button steps in this table must yield no menu command, so Start and Back have no place
          // here; the next test covers them.
          EXPECT_EQ(keys.Button(step.pad, step.button, step.kind == Step::Press, step.dialogOpen), std::nullopt);
          break;
        case Step::Lean: keys.Axis(step.pad, step.axis, step.value, step.dialogOpen); break;
        case Step::Unplug: keys.Removed(step.pad); break;
        // A query consumes taps but not held controls. In "a tap between two queries counts once"
        // step 3 sees {Space} and step 4 sees {}, while a held D-pad Up is reported by both of its
        // queries.
        case Step::Query: EXPECT_EQ(Reported(keys), step.expected) << c.name << ", step " << stepNumber; break;
      }
    }
  }
}

// A command comes from a press with no dialog open: Start gives Pause, but releasing Start, or
// pressing it in a dialog, gives nullopt.
TEST(GamepadKeys, StartPausesAndBackRestartsOutsideDialogs) {
  struct Case {
    PadButton button;
    bool down;
    bool dialogOpen;
    std::optional<MenuCommand> command;
  };
  for (const Case& c :
       {Case{PadButton::Start, true, false, MenuCommand::Pause},
        Case{PadButton::Back, true, false, MenuCommand::Restart}, Case{PadButton::Start, false, false, std::nullopt},
        Case{PadButton::Back, true, true, std::nullopt}, Case{PadButton::Start, true, true, std::nullopt},
        Case{PadButton::Other, true, false, std::nullopt}}) {
    GamepadKeys keys;
    EXPECT_EQ(keys.Button(1, c.button, c.down, c.dialogOpen), c.command)
        << static_cast<int>(c.button) << " " << c.down << " " << c.dialogOpen;
    EXPECT_EQ(Reported(keys), std::set<Key>{}) << "Start and Back are no keys";
  }
}

// Two GamepadKeys stand in for the keyboard and the pad, since EitherKeys takes any two key
// sources of this kind.
TEST(GamepadKeys, KeyboardAndPadPlayTogether) {
  GamepadKeys first;
  GamepadKeys second;
  EitherKeys either(first, second);
  first.Button(1, PadButton::A, true, false);
  first.Button(1, PadButton::A, false, false);
  second.Button(1, PadButton::A, true, false);
  second.Button(1, PadButton::A, false, false);
  // Both sources hold a tap of Space, and this single query must use up both. If EitherKeys
  // stopped at the first source that says yes, the second tap would survive and count as another
  // step later, which the check on second catches.
  EXPECT_TRUE(either.Query(Key::Space));
  EXPECT_FALSE(first.Query(Key::Space)) << "the first source's press was used up";
  EXPECT_FALSE(second.Query(Key::Space)) << "the second source's press was used up";
  second.Button(1, PadButton::DpadUp, true, false);
  EXPECT_TRUE(either.Query(Key::Up));
  // Asked twice because Up is held in the second source, so unlike the tap above it must be
  // reported again.
  EXPECT_TRUE(either.Query(Key::Up));
  EXPECT_FALSE(either.Query(Key::Down));
}

// SDL's virtual joystick as a plugged-in gamepad.
class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // With the full controller counts, the SDL_GameController button and axis values serve
    // directly as indexes on the virtual joystick in Button and Axis.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Quarzel test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index >= 0) joystick_ = SDL_JoystickOpen(index);
  }
  ~VirtualPad() { Unplug(); }
  bool Plugged() const { return joystick_ != nullptr; }
  void Button(SDL_GameControllerButton button, bool down) {
    // SDL applies the value at its next joystick update, so a press and its release need a Poll
    // between them or the press is never seen.
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
  void Unplug() {
    // Makes a second call harmless: the test unplugs the pad itself and the destructor then calls
    // this again.
    if (joystick_ == nullptr) return;
    // The id has to be read before the close, which invalidates the handle. Detaching wants a
    // device index, which can shift as devices come and go, so the loop below finds the current
    // index by this id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
  }

 private:
  SDL_Joystick* joystick_ = nullptr;
};

TEST(SdlGamepads, AVirtualPadPlugsInWalksAndPauses) {
  GamepadKeys keys;
  std::vector<MenuCommand> commands;
  bool dialogOpen = false;
  SdlDevices devices({.gamepads = true});
  SdlGamepads gamepads(
      devices, keys, [&](MenuCommand command) { commands.push_back(command); }, [&] { return dialogOpen; });
  if (!gamepads.Available()) GTEST_SKIP() << "no game controller support: " << SDL_GetError();
  gamepads.Poll();
  const int before = gamepads.OpenCount();
  VirtualPad pad;
  if (!pad.Plugged()) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
  gamepads.Poll();
  ASSERT_EQ(gamepads.OpenCount(), before + 1) << "the pad plugged in while running was not picked up";

  struct Case {
    std::function<void()> act;
    std::set<Key> expected;
  };
  const Case cases[] = {
      {[&] { pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true); }, {Key::Left}},
      {[&] { pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false); }, {}},
      {[&] { pad.Button(SDL_CONTROLLER_BUTTON_A, true); }, {Key::Space}},
      {[&] { pad.Button(SDL_CONTROLLER_BUTTON_A, false); }, {}},
      {[&] { pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000); }, {Key::Down}},
      {[&] { pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 2000); }, {}},
      {[&] { pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000); }, {Key::Left}},
      {[&] { pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0); }, {}},
      // A tap while a dialog is open is the dialog's; a press there still held after it counts.
      {[&] {
         dialogOpen = true;
         pad.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
         gamepads.Poll();
         pad.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
         gamepads.Poll();
         dialogOpen = false;
       },
       {}},
      {[&] {
         dialogOpen = true;
         pad.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
         gamepads.Poll();
         dialogOpen = false;
       },
       {Key::Up}},
  };
  int caseNumber = 0;
  for (const Case& c : cases) {
    ++caseNumber;
    c.act();
    gamepads.Poll();
    EXPECT_EQ(Reported(keys), c.expected) << "case " << caseNumber;
  }

  pad.Button(SDL_CONTROLLER_BUTTON_START, true);
  gamepads.Poll();
  pad.Button(SDL_CONTROLLER_BUTTON_START, false);
  pad.Button(SDL_CONTROLLER_BUTTON_BACK, true);
  gamepads.Poll();
  EXPECT_EQ(commands, (std::vector<MenuCommand>{MenuCommand::Pause, MenuCommand::Restart}));

  pad.Unplug();
  gamepads.Poll();
  EXPECT_EQ(gamepads.OpenCount(), before);
  EXPECT_EQ(Reported(keys), std::set<Key>{}) << "the unplugged pad's Up is still down";
}

}  // namespace
}  // namespace quarzel::desktop
