#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/ports.h"
#include "desktop/sdl_devices.h"

namespace quarzel::desktop {

// A WAV file converted to the device's format, ready to queue.
struct LoadedSound {
  std::vector<std::uint8_t> samples;
  double seconds = 0;
};

// Loads a WAV file with SDL and converts it to `format`; nothing when the file
// is missing or not a WAV SDL can read.
std::optional<LoadedSound> LoadWav(const std::filesystem::path& file, const SDL_AudioSpec& format);

// Plays on the audio device of SdlDevices. Playing clears what is queued and
// queues the new sound, so the newest replaces the one playing and nothing
// blocks. With no sound card the game is silent.
class SdlSound : public SoundDevice {
 public:
  explicit SdlSound(SdlDevices& devices) : devices_(devices) {}

  void Play(Sound sound, const std::filesystem::path& file) override;

 private:
  SdlDevices& devices_;
  // Each sound is loaded on its first play; a file that cannot be played
  // stays loaded as silence.
  std::array<std::optional<std::optional<LoadedSound>>, kSoundCount> cache_;
};

}  // namespace quarzel::desktop
