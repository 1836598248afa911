#include "render/sound.h"

#include <system_error>

#include "render/render_game.h"

namespace quarzel {
namespace {

std::filesystem::path SoundFile(const std::filesystem::path& programFolder, std::string_view name) {
  return programFolder / "sound" / std::filesystem::path(name);
}

bool IsOrdinaryFile(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error);
}

// Plays or tests `file`, the file of `name`.
void PlayFile(RenderGame& game, const std::filesystem::path& file) {
  if (game.soundSwitch == SoundSwitch::Undecided)
    game.soundSwitch = IsOrdinaryFile(file) ? SoundSwitch::On : SoundSwitch::Off;
  if (game.soundSwitch == SoundSwitch::On) game.ports.sound.Play(file);
}

}  // namespace

SoundFiles::SoundFiles(const std::filesystem::path& programFolder) {
  for (std::size_t i = 0; i < sounds::kAll.size(); ++i) files_[i] = SoundFile(programFolder, sounds::kAll[i]);
}

const std::filesystem::path* SoundFiles::Find(std::string_view name) const {
  // The rules pass the names of sounds::kAll themselves, so their characters
  // lie where those names' do; comparing the text is for any other caller.
  for (std::size_t i = 0; i < sounds::kAll.size(); ++i) {
    if (sounds::kAll[i].data() == name.data() && sounds::kAll[i].size() == name.size()) return &files_[i];
  }
  for (std::size_t i = 0; i < sounds::kAll.size(); ++i) {
    if (sounds::kAll[i] == name) return &files_[i];
  }
  return nullptr;
}

void PlaySound(RenderGame& game, std::string_view name) {
  game.ports.sound.Requested(name);
  if (game.soundSwitch == SoundSwitch::Off) return;
  if (const std::filesystem::path* file = game.soundFiles.Find(name)) {
    PlayFile(game, *file);
  } else {
    PlayFile(game, SoundFile(game.folders.program, name));
  }
}

void ToggleSound(RenderGame& game) {
  game.soundSwitch = game.soundSwitch == SoundSwitch::On ? SoundSwitch::Off : SoundSwitch::Undecided;
}

}  // namespace quarzel
