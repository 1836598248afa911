#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/ports.h"

namespace quarzel::desktop {

// A WAV file converted to the device's format, ready to queue.
struct LoadedSound {
  std::vector<std::uint8_t> samples;
  double seconds = 0;
};

// Loads a WAV file with SDL and converts it to `format`; nothing when the file
// is missing or not a WAV SDL can read.
std::optional<LoadedSound> LoadWav(const std::filesystem::path& file, const SDL_AudioSpec& format);

// One audio device opened once. Playing clears what is queued and queues the
// new sound, so the newest replaces the one playing and nothing blocks. With
// no sound card the device stays closed and the game is silent.
class SdlSound : public SoundDevice {
 public:
  SdlSound();
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  void Play(Sound sound, const std::filesystem::path& file) override;
  bool IsOpen() const { return device_ != 0; }

 private:
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec format_{};
  // Each sound is loaded on its first play; a file that cannot be played
  // stays loaded as silence.
  std::array<std::optional<std::optional<LoadedSound>>, kSoundCount> cache_;
};

}  // namespace quarzel::desktop
