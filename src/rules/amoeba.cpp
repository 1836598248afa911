#include "rules/amoeba.h"

#include "render/cell_drawing.h"
#include "render/sound.h"
#include "rules/explosions.h"
#include "rules/rules_game.h"

namespace quarzel {
namespace {

// A draw picks one of this many outcomes; four of them grow the amoeba.
constexpr int kGrowthOutcomes = 200;

struct Neighbour {
  int dx;
  int dy;
};

// Right, left, below, above: the order of the contact tests. The growth
// outcomes 1..4 pick the same neighbours, right, left, below, above.
constexpr Neighbour kNeighbours[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

void Grow(RulesGame& game, int x, int y) {
  const int outcome = static_cast<int>(game.ports.random.NextUnit() * kGrowthOutcomes);
  if (outcome < 1 || outcome > 4) return;
  const Neighbour& to = kNeighbours[outcome - 1];
  TileKind& target = game.world.grid(x + to.dx, y + to.dy);
  if (target != TileKind::Empty && target != TileKind::Dirt) return;
  target = TileKind::Amoeba;
  PlaySound(game, Sound::Amoeba);
  DrawCell(game, x + to.dx, y + to.dy);
}

}  // namespace

void GrowAmoeba(RulesGame& game, int x, int y) {
  Grow(game, x, y);
  // Every neighbouring enemy is set off, crawlers first; each test reads the
  // grid afresh, since an earlier blast may have changed it.
  for (const Neighbour& n : kNeighbours) {
    if (game.world.grid(x + n.dx, y + n.dy) == TileKind::Crawler) ExplodeToEmpty(game, x + n.dx, y + n.dy);
  }
  for (const Neighbour& n : kNeighbours) {
    if (game.world.grid(x + n.dx, y + n.dy) == TileKind::Butterfly) ExplodeToCrystals(game, x + n.dx, y + n.dy);
  }
}

}  // namespace quarzel
