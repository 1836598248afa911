#include "desktop/sdl_devices.h"

#include <iostream>

#include "desktop/quiet_console.h"

namespace quarzel::desktop {
namespace {

constexpr int kSampleRate = 22050;

// The audio device, or 0 with SDL's audio ended again.
SDL_AudioDeviceID OpenAudio(SDL_AudioSpec& format) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;  // short buffer: sounds start without delay
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &format, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
  }
  SDL_PauseAudioDevice(device, 0);
  return device;
}

}  // namespace

SdlDevices::SdlDevices(Wanted wanted) : wanted_(wanted) {
  starting_ = SDL_CreateThread(&SdlDevices::Start, "quarzel-sdl", this);
  // Without a thread, on this one.
  if (starting_ == nullptr) Start(this);
}

int SdlDevices::Start(void* devices) {
  SdlDevices& self = *static_cast<SdlDevices*>(devices);
  SilenceSoundLibraryErrors();
  // The game's own SIGTERM and SIGINT handling closes it properly.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  self.started_.audio = OpenAudio(self.started_.format);
  if (self.started_.audio == 0 && self.wanted_.sayWhenSilent) std::cerr << "no sound device: playing silently\n";
  if (self.wanted_.gamepads) self.started_.gamepads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  return 0;
}

const SdlDevices::Started& SdlDevices::Get() {
  if (starting_ != nullptr) {
    SDL_WaitThread(starting_, nullptr);
    starting_ = nullptr;
  }
  return started_;
}

SdlDevices::~SdlDevices() {
  const Started& started = Get();
  if (started.gamepads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (started.audio != 0) {
    SDL_CloseAudioDevice(started.audio);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

}  // namespace quarzel::desktop
