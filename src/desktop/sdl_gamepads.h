#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <map>

#include "app/menu_commands.h"
#include "desktop/gamepad_keys.h"

struct _SDL_GameController;

namespace quarzel::desktop {

// Reads the gamepads through SDL2's game controller support into `keys`,
// also while a dialog runs, and picks up pads plugged in at any time.
class SdlGamepads : public QObject {
  Q_OBJECT

 public:
  // `runCommand` carries out Start and Back; `dialogOpen` tells whether a
  // dialog has the keys now.
  SdlGamepads(GamepadKeys& keys, std::function<void(MenuCommand)> runCommand, std::function<bool()> dialogOpen);
  ~SdlGamepads() override;

  // False when SDL's game controller support could not start.
  bool Available() const { return available_; }
  // Handles everything the pads did since the last call.
  void Poll();
  int OpenCount() const { return static_cast<int>(open_.size()); }

 private:
  void Open(int deviceIndex);
  void Close(int instanceId);

  GamepadKeys& keys_;
  std::function<void(MenuCommand)> runCommand_;
  std::function<bool()> dialogOpen_;
  std::map<int, _SDL_GameController*> open_;  // by SDL's instance id
  QTimer timer_;
  bool available_ = false;
};

}  // namespace quarzel::desktop
