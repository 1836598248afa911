#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace quarzel {

class RenderGame;

// Whether sounds play. Undecided until the first request finds out whether
// the sound files are there.
enum class SoundSwitch : std::int8_t { Off = -1, Undecided = 0, On = 1 };

// Sound file names, as they lie in the sound folder.
namespace sounds {
inline constexpr std::string_view kCrystal = "crystal.wav";
inline constexpr std::string_view kExtraLife = "extrlife.wav";
inline constexpr std::string_view kShift = "shift.wav";
inline constexpr std::string_view kExplode = "explode.wav";
inline constexpr std::string_view kButterflyKill = "bflykill.wav";
inline constexpr std::string_view kGrow = "grow.wav";
inline constexpr std::string_view kArrow = "arrow.wav";
inline constexpr std::string_view kOpenDoor = "opendoor.wav";
inline constexpr std::string_view kMagic = "magic.wav";
inline constexpr std::string_view kFall = "fall.wav";
inline constexpr std::string_view kAmoeba = "amoeba.wav";
inline constexpr std::string_view kNextLevel = "nextlev.wav";

inline constexpr std::array kAll = {kCrystal, kExtraLife, kShift, kExplode, kButterflyKill, kGrow,
                                    kArrow,   kOpenDoor,  kMagic, kFall,    kAmoeba,        kNextLevel};
}  // namespace sounds

// The full file names of the game's sounds in one program folder, built
// once, so that playing a sound builds no file name: rules play hundreds of
// sounds a second on a busy level.
class SoundFiles {
 public:
  explicit SoundFiles(const std::filesystem::path& programFolder);

  // The file of one of sounds::kAll; nullptr for any other name.
  const std::filesystem::path* Find(std::string_view name) const;

 private:
  std::array<std::filesystem::path, sounds::kAll.size()> files_;
};

// Plays a sound of the sound folder unless sound is off. While undecided, the
// first request decides: on when its file exists, off when not.
void PlaySound(RenderGame& game, std::string_view name);

// The Sound on/off command: on becomes off; anything else becomes undecided.
void ToggleSound(RenderGame& game);

}  // namespace quarzel
