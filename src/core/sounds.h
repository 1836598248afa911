#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quarzel {

// The game's sounds.
enum class Sound : std::uint8_t {
  Crystal,
  ExtraLife,
  Shift,
  Explode,
  ButterflyKill,
  Grow,
  Arrow,
  OpenDoor,
  Magic,
  Fall,
  Amoeba,
  NextLevel,
};

// Each sound's file name in the sound folder, indexed by Sound.
inline constexpr std::array<std::string_view, 12> kSoundFileNames = {
    "crystal.wav", "extrlife.wav", "shift.wav", "explode.wav", "bflykill.wav", "grow.wav",
    "arrow.wav",   "opendoor.wav", "magic.wav", "fall.wav",    "amoeba.wav",   "nextlev.wav"};

inline constexpr std::size_t kSoundCount = kSoundFileNames.size();

constexpr std::size_t Index(Sound sound) {
  return static_cast<std::size_t>(sound);
}

constexpr std::string_view FileName(Sound sound) {
  return kSoundFileNames[Index(sound)];
}

// Every sound, in the order of the name table.
inline constexpr auto kAllSounds = [] {
  std::array<Sound, kSoundCount> all{};
  for (std::size_t i = 0; i < kSoundCount; ++i) all[i] = static_cast<Sound>(i);
  return all;
}();

static_assert(Index(Sound::NextLevel) + 1 == kSoundCount, "one file name per sound");

}  // namespace quarzel
