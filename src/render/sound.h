#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

#include "core/sounds.h"

namespace quarzel {

class RenderGame;

// Whether sounds play. Undecided until the first request finds out whether
// the sound files are there.
enum class SoundSwitch : std::int8_t { Off = -1, Undecided = 0, On = 1 };

// The full file names of the game's sounds in one program folder, built
// once, so that playing a sound builds no file name: rules play hundreds of
// sounds a second on a busy level.
class SoundFiles {
 public:
  explicit SoundFiles(const std::filesystem::path& programFolder);

  const std::filesystem::path& File(Sound sound) const { return files_[Index(sound)]; }

 private:
  std::array<std::filesystem::path, kSoundCount> files_;
};

// Plays a sound of the sound folder unless sound is off. While undecided, the
// first request decides: on when its file exists, off when not.
void PlaySound(RenderGame& game, Sound sound);

// The Sound on/off command: on becomes off; anything else becomes undecided.
void ToggleSound(RenderGame& game);

}  // namespace quarzel
