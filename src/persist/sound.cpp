#include "persist/sound.h"

#include <system_error>

#include "app/game.h"

namespace quarzel {
namespace {

// Each name's path is built once, so playing allocates nothing afterwards.
const std::filesystem::path& SoundFile(Game& game, std::string_view name) {
  auto it = game.soundFiles.find(name);
  if (it == game.soundFiles.end()) {
    it = game.soundFiles.emplace(std::string(name), game.folders.program / "sound" / std::filesystem::path(name)).first;
  }
  return it->second;
}

bool IsOrdinaryFile(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error);
}

}  // namespace

void PlaySound(Game& game, std::string_view name) {
  game.ports.sound.Requested(name);
  if (game.soundState == 0) game.soundState = IsOrdinaryFile(SoundFile(game, name)) ? 1 : -1;
  if (game.soundState == 1) game.ports.sound.Play(SoundFile(game, name));
}

void ToggleSound(Game& game) { game.soundState = game.soundState == 1 ? -1 : 0; }

}  // namespace quarzel
