#pragma once

#include <string_view>

namespace quarzel {

class Game;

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
}  // namespace sounds

// Plays a sound of the sound folder unless sound is off. While undecided, the
// first request decides: on when its file exists, off when not.
void PlaySound(Game& game, std::string_view name);

// The Sound on/off command: on becomes off; anything else becomes undecided.
void ToggleSound(Game& game);

}  // namespace quarzel
