#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <map>

#include "app/menu_commands.h"
#include "desktop/gamepad_keys.h"
#include "desktop/sdl_devices.h"

struct _SDL_GameController;

namespace quarzel::desktop {

// Reads the gamepads through SDL2's game controller support, started by
// SdlDevices, into `keys`, also while a dialog runs, and picks up pads plugged
// in at any time.
class SdlGamepads : public QObject {
  Q_OBJECT

 public:
  // `runCommand` carries out Start and Back; `dialogOpen` tells whether a
  // dialog has the keys now.
  SdlGamepads(SdlDevices& devices, GamepadKeys& keys, std::function<void(MenuCommand)> runCommand,
              std::function<bool()> dialogOpen);
  ~SdlGamepads() override;

  // False when SDL's game controller support could not start.
  bool Available() { return devices_.Get().gamepads; }
  // Handles everything the pads did since the last call.
  void Poll();
  int OpenCount() const { return static_cast<int>(open_.size()); }

 private:
  void Open(int deviceIndex);
  void Close(int instanceId);

  SdlDevices& devices_;
  GamepadKeys& keys_;
  std::function<void(MenuCommand)> runCommand_;
  std::function<bool()> dialogOpen_;
  std::map<int, _SDL_GameController*> open_;  // by SDL's instance id
  QTimer timer_;
};

}  // namespace quarzel::desktop
