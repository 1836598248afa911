#include "desktop/sdl_sound.h"

#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

#include "world/regular_file.h"

namespace quarzel::desktop {

std::optional<LoadedSound> LoadWav(const std::filesystem::path& file, const SDL_AudioSpec& format) {
  // Read by the game's own reader, so that a pipe or a device in place of a
  // sound is silence rather than a hang.
  RegularFileInput in(file);
  if (!in.IsOpen()) return std::nullopt;
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  if (in.ReadError() != 0 || bytes.size() > std::numeric_limits<int>::max()) return std::nullopt;
  SDL_AudioSpec fileFormat{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // SDL reads straight from `bytes` without a copy, so the string must outlive the load; the 1
  // passed below makes SDL close the source itself.
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (SDL_LoadWAV_RW(source, 1, &fileFormat, &buffer, &length) == nullptr) return std::nullopt;
  SDL_AudioCVT cvt{};
  const int needed = SDL_BuildAudioCVT(&cvt, fileFormat.format, fileFormat.channels, fileFormat.freq, format.format,
                                       format.channels, format.freq);
  if (needed < 0) {
    SDL_FreeWAV(buffer);
    return std::nullopt;
  }
  LoadedSound sound;
  // SDL converts in place and may need len_mult times the input meanwhile, so the buffer starts
  // that large and is cut to the real length afterwards.
  sound.samples.resize(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(sound.samples.data(), buffer, length);
  SDL_FreeWAV(buffer);
  if (needed > 0) {
    cvt.buf = sound.samples.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0) return std::nullopt;
    sound.samples.resize(static_cast<std::size_t>(cvt.len_cvt));
  } else {
    sound.samples.resize(length);
  }
  // For 16-bit mono at 22050 Hz a frame is 2 bytes, so 44100 bytes last one second.
  const int frameBytes = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
  sound.seconds = static_cast<double>(sound.samples.size()) / frameBytes / format.freq;
  return sound;
}

void SdlSound::Play(Sound sound, const std::filesystem::path& file) {
  const SdlDevices::Started& device = devices_.Get();
  if (device.audio == 0) return;
  std::optional<std::optional<LoadedSound>>& cached = cache_[Index(sound)];
  if (!cached) cached = LoadWav(file, device.format);
  const std::optional<LoadedSound>& loaded = *cached;
  if (!loaded) return;
  SDL_ClearQueuedAudio(device.audio);
  SDL_QueueAudio(device.audio, loaded->samples.data(), static_cast<Uint32>(loaded->samples.size()));
}

}  // namespace quarzel::desktop
