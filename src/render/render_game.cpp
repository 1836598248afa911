/*
 * Builds the core context first, because soundFiles reads the folders member it fills.
 */
#include "render/render_game.h"

#include "render/status_line.h"

namespace quarzel {

RenderGame::RenderGame(Ports p, GameFolders f) : CoreGame(p, std::move(f)), soundFiles(folders.program) {
  statusLine.reserve(kLongestStatusLine);
}

}  // namespace quarzel
