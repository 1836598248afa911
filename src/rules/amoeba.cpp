#include "rules/amoeba.h"

#include <algorithm>
#include <iterator>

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

// True when it grew.
bool Grow(RulesGame& game, int x, int y) {
  const int outcome = static_cast<int>(game.ports.random.NextUnit() * kGrowthOutcomes);
  if (outcome < 1 || outcome > 4) return false;
  const Neighbour& to = kNeighbours[outcome - 1];
  TileKind& target = game.world.grid(x + to.dx, y + to.dy);
  if (!CanGrowInto(target)) return false;
  target = TileKind::Amoeba;
  PlaySound(game, Sound::Amoeba);
  DrawCell(game, x + to.dx, y + to.dy);
  return true;
}

}  // namespace

bool GrowAmoeba(RulesGame& game, int x, int y) {
  const bool grew = Grow(game, x, y);
  // Blasts make no enemies, so with none beside the amoeba now, none of the
  // tests below finds one. Most amoeba cells have none.
  const auto enemyAt = [&](const Neighbour& n) { return IsEnemy(game.world.grid(x + n.dx, y + n.dy)); };
  if (!std::any_of(std::begin(kNeighbours), std::end(kNeighbours), enemyAt)) return grew;
  // Every neighbouring enemy is set off, crawlers first; each test reads the
  // grid afresh, since an earlier blast may have changed it.
  for (const Neighbour& n : kNeighbours) {
    if (game.world.grid(x + n.dx, y + n.dy) == TileKind::Crawler) ExplodeToEmpty(game, x + n.dx, y + n.dy);
  }
  for (const Neighbour& n : kNeighbours) {
    if (game.world.grid(x + n.dx, y + n.dy) == TileKind::Butterfly) ExplodeToCrystals(game, x + n.dx, y + n.dy);
  }
  return true;
}

}  // namespace quarzel
