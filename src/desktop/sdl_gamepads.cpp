#include "desktop/sdl_gamepads.h"

#include <SDL.h>

#include <QAbstractEventDispatcher>

namespace quarzel::desktop {
namespace {

// Often while a pad is in, to catch short taps; seldom otherwise, only to
// notice one being plugged in.
constexpr int kPollWithPadMs = 10;
constexpr int kPollWithoutPadMs = 500;
// A poll may come this part of its interval early.
constexpr int kEarlyPollPart = 5;

PadButton ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    // Unlisted buttons are still reported, as Other, so GamepadKeys decides what they mean.
    default: return PadButton::Other;
  }
}

PadAxis AxisOf(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
    default: return PadAxis::Other;
  }
}

}  // namespace

SdlGamepads::SdlGamepads(SdlDevices& devices, GamepadKeys& keys, std::function<void(MenuCommand)> runCommand,
                         std::function<bool()> dialogOpen)
    : devices_(devices), keys_(keys), runCommand_(std::move(runCommand)), dialogOpen_(std::move(dialogOpen)) {
  // The first poll comes long after the window shows, and finds the support started.
  connect(&timer_, &QTimer::timeout, this, &SdlGamepads::Poll);
  timer_.start(kPollWithoutPadMs);
  // When an event loop, the game's or a dialog's, goes to sleep anyway with
  // the next poll near, the poll comes now: the timer then wakes a loop only
  // when it sleeps longer than that.
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
      if (timer_.isActive() && timer_.remainingTime() <= timer_.interval() / kEarlyPollPart) Poll();
    });
  }
}

SdlGamepads::~SdlGamepads() {
  for (const auto& [id, controller] : open_) SDL_GameControllerClose(controller);
}

void SdlGamepads::Poll() {
  if (!Available()) {
    timer_.stop();
    return;
  }
  SDL_Event event;
  // Nothing else in the game reads SDL's events, so all are taken here and
  // the queue never fills.
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); break;
      case SDL_CONTROLLERDEVICEREMOVED: Close(event.cdevice.which); break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        const std::optional<MenuCommand> command = keys_.Button(event.cbutton.which, ButtonOf(event.cbutton.button),
                                                                event.type == SDL_CONTROLLERBUTTONDOWN, dialogOpen_());
        if (command && runCommand_) runCommand_(*command);
        break;
      }
      case SDL_CONTROLLERAXISMOTION:
        keys_.Axis(event.caxis.which, AxisOf(event.caxis.axis), event.caxis.value, dialogOpen_());
        break;
      default: break;
    }
  }
  timer_.start(open_.empty() ? kPollWithoutPadMs : kPollWithPadMs);
}

void SdlGamepads::Open(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) return;
  // Device indices shift as pads come and go, while the instance id stays with a pad as long as it
  // is connected, so it is the map's key.
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (open_.count(id) != 0) {
    SDL_GameControllerClose(controller);  // already open: SDL counts the second opening
    return;
  }
  open_[id] = controller;
}

void SdlGamepads::Close(int instanceId) {
  const auto found = open_.find(instanceId);
  // A removal of a pad that was not opened ends here, so Removed is called only for pads that were
  // in the map.
  if (found == open_.end()) return;
  SDL_GameControllerClose(found->second);
  open_.erase(found);
  keys_.Removed(instanceId);
}

}  // namespace quarzel::desktop
