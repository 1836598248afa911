/*
 * Builds the sound paths once, then lets soundSwitch gate playback, so the disk is checked only
 * while the switch is undecided.
 */
#include "render/sound.h"

#include <system_error>

#include "render/render_game.h"

namespace quarzel {
namespace {

bool IsOrdinaryFile(const std::filesystem::path& file) {
  std::error_code error;
  // With error passed, a failed lookup gives false instead of throwing.
  return std::filesystem::is_regular_file(file, error);
}

}  // namespace

SoundFiles::SoundFiles(const std::filesystem::path& programFolder) {
  for (const Sound sound : kAllSounds) files_[Index(sound)] = programFolder / "sound" / FileName(sound);
}

void PlaySound(RenderGame& game, Sound sound) {
  // The port is told even of requests that stay silent.
  game.ports.sound.Requested(sound);
  if (game.soundSwitch == SoundSwitch::Off) return;
  const std::filesystem::path& file = game.soundFiles.File(sound);
  if (game.soundSwitch == SoundSwitch::Undecided)
    game.soundSwitch = IsOrdinaryFile(file) ? SoundSwitch::On : SoundSwitch::Off;
  if (game.soundSwitch == SoundSwitch::On) game.ports.sound.Play(sound, file);
}

void ToggleSound(RenderGame& game) {
  // Leaving Off makes the next request check the disk again.
  game.soundSwitch = game.soundSwitch == SoundSwitch::On ? SoundSwitch::Off : SoundSwitch::Undecided;
}

}  // namespace quarzel
