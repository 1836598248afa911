#include "core/core_game.h"

#include "world/text_codec.h"

namespace quarzel {

CoreGame::CoreGame(Ports p, GameFolders f) : ports(p), folders(std::move(f)) {
  SetFrameCounts(world);
  // Until a level is loaded the world is what a load leaves around every
  // level: steel, which nothing enters. The chooser's Cancel sets a game
  // that never had a level playing, and its player must not walk off the
  // arrays through cells of Empty.
  world.grid.Fill(TileKind::SteelWall);
}

std::filesystem::path CoreGame::ResolveInProgramFolder(const std::string& path) const {
  std::filesystem::path file = PathFromUtf8(path);
  if (file.is_relative()) return folders.program / file;
  return file;
}

std::filesystem::path CoreGame::PackFile() const {
  return ResolveInProgramFolder(world.packPath);
}

}  // namespace quarzel
