#include "app/game.h"

#include "render/status_line.h"
#include "world/text_codec.h"

namespace quarzel {

Game::Game(Ports p, GameFolders f) : ports(p), folders(std::move(f)), soundFiles(folders.program) {
  SetFrameCounts(world);
  statusLine.reserve(kLongestStatusLine);
  // Until a level is loaded the world is what a load leaves around every
  // level: steel, which nothing enters. The chooser's Cancel sets a game
  // that never had a level playing, and its player must not walk off the
  // arrays through cells of Empty.
  world.grid.Fill(TileKind::SteelWall);
}

std::filesystem::path Game::ResolveInProgramFolder(const std::string& path) const {
  std::filesystem::path file = PathFromUtf8(path);
  if (file.is_relative()) return folders.program / file;
  return file;
}

std::filesystem::path Game::PackFile() const {
  return ResolveInProgramFolder(world.packPath);
}

void Game::SetCaption(std::string text) {
  caption = std::move(text);
  ports.ui.SetCaption(caption);
}

}  // namespace quarzel
