#include "headless/state_block.h"

#include "app/game.h"
#include "render/status_line.h"
#include "world/text_codec.h"

namespace quarzel::headless {

void PrintStateBlock(const Game& game, const std::string& heading, std::ostream& out) {
  const WorldState& w = game.world;
  out << "at " << heading << '\n'
      << "level " << w.levelNumber << '\n'
      << "state " << static_cast<int>(w.gameState) << '\n'
      << "score " << w.score << '\n'
      << "lives " << w.lives << '\n'
      << "crystals " << w.crystalsNeeded << '\n'
      << "exit " << (w.exitOpened ? "opened" : "closed") << '\n'
      << "player " << w.playerX << ' ' << w.playerY << '\n'
      << "caption " << PrintableText(game.ShownCaption()) << '\n'
      << "status " << BuildStatusLine(w) << '\n'
      << "view " << game.view.left << ' ' << game.view.top << '\n'
      << "grid " << w.levelWidth << ' ' << w.levelHeight << '\n';
  std::string row;
  for (int y = 1; y <= w.levelHeight; ++y) {
    row.clear();
    for (int x = 1; x <= w.levelWidth; ++x) row += DumpCharFor(w.grid(x, y));
    out << row << '\n';
  }
}

}  // namespace quarzel::headless
