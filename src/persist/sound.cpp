#include "persist/sound.h"

#include <system_error>

#include "app/game.h"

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
void PlayFile(Game& game, const std::filesystem::path& file) {
  if (game.soundState == 0) game.soundState = IsOrdinaryFile(file) ? 1 : -1;
  if (game.soundState == 1) game.ports.sound.Play(file);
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

void PlaySound(Game& game, std::string_view name) {
  game.ports.sound.Requested(name);
  if (game.soundState == -1) return;
  if (const std::filesystem::path* file = game.soundFiles.Find(name)) {
    PlayFile(game, *file);
  } else {
    PlayFile(game, SoundFile(game.folders.program, name));
  }
}

void ToggleSound(Game& game) {
  game.soundState = game.soundState == 1 ? -1 : 0;
}

}  // namespace quarzel
