#pragma once

#include <SDL.h>

namespace quarzel::desktop {

// SDL's audio device and game controller support, started on a thread of
// their own so that the window shows without waiting for them: without a
// sound card, ending SDL's audio again after the failed open waits for its
// ALSA device watcher, which looks only every 100 ms. The one thread, an SDL
// thread so that SDL frees what it keeps for it, starts both in turn, as
// SDL's start-up is not made for two threads at once, and SdlSound and
// SdlGamepads wait for it before they touch SDL.
class SdlDevices {
 public:
  struct Wanted {
    bool gamepads = false;
    bool sayWhenSilent = false;  // "no sound device: playing silently" on standard error
  };
  // What the start found.
  struct Started {
    SDL_AudioDeviceID audio = 0;  // 0: no sound device, the game is silent
    SDL_AudioSpec format{};
    bool gamepads = false;
  };

  explicit SdlDevices(Wanted wanted);
  // Closes the device and ends the support that started.
  ~SdlDevices();
  SdlDevices(const SdlDevices&) = delete;
  SdlDevices& operator=(const SdlDevices&) = delete;

  // Waits for the start the first time. On the thread that made this only.
  const Started& Get();

 private:
  static int Start(void* devices);

  Wanted wanted_;
  Started started_;
  SDL_Thread* starting_ = nullptr;
};

}  // namespace quarzel::desktop
