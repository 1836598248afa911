#include "rules/gravity.h"

#include "render/cell_drawing.h"
#include "render/sound.h"
#include "rules/amoeba.h"
#include "rules/explosions.h"
#include "rules/gravity_scan.h"
#include "rules/rules_game.h"
#include "world/cell_scan.h"

namespace quarzel {
namespace {

// An object that moved in this pass holds 999 minus its code; every value
// above 900 is such a marker while the pass runs.
constexpr int kMovedObjectBase = 999;
constexpr int kMovedObjectFloor = 900;

// Turns an object into its moved marker, and a marker back into its object.
TileKind ToggleMoved(TileKind kind) {
  return KindOf(kMovedObjectBase - Code(kind));
}

// What one pass keeps: whether any object landed, for a single "fall.wav".
struct GravityPass {
  bool landed = false;
};

void MarkMoved(RulesGame& game, int x, int y) {
  TileKind& cell = game.world.grid(x, y);
  cell = ToggleMoved(cell);
  game.passMarkers.Add(x, y);
}

// The object just moved into (x, y + 1) passes through the active magic wall
// under it: it comes out below, changed, if there is room, else it is lost.
void PassMagicWall(RulesGame& game, int x, int y) {
  WorldState& world = game.world;
  if (world.grid(x, y + 3) == TileKind::Empty) {
    world.grid(x, y + 3) = world.grid(x, y + 1) == TileKind::MovedBoulder ? TileKind::Crystal : TileKind::Boulder;
    PlaySound(game, Sound::Magic);
    world.fallingGrid(x, y + 3) = kFalling;
    DrawCell(game, x, y + 3);
    MarkMoved(game, x, y + 3);
  }
  world.fallingGrid(x, y + 1) = kResting;
  world.grid(x, y + 1) = TileKind::Empty;
  DrawCell(game, x, y + 1);
}

// What becomes of the scan's marks of the cells after (x, y) in its row once
// an object moved away from (x, y) and left it empty (see ForEachInRowWhere).
// Of those marks only that of an amoeba cell right next to it reads the cell:
// the amoeba may grow there now. Nothing else a fall or a roll writes is read
// by a later mark.
MarksAhead AfterLeavingEmpty(const WorldState& world, int x, int y) {
  return world.grid(x + 1, y) == TileKind::Amoeba ? MarksAhead::MayBeStale : MarksAhead::Hold;
}

MarksAhead Fall(RulesGame& game, GravityPass& pass, int x, int y) {
  WorldState& world = game.world;
  world.grid(x, y + 1) = world.grid(x, y);
  world.grid(x, y) = TileKind::Empty;
  DrawCell(game, x, y + 1);
  DrawCell(game, x, y);
  world.fallingGrid(x, y) = kResting;
  world.fallingGrid(x, y + 1) = kFalling;
  MarkMoved(game, x, y + 1);

  TileKind under = world.grid(x, y + 2);
  if (under == TileKind::MagicWallDormant) {
    ActivateMagicWalls(game);
    under = world.grid(x, y + 2);
  }
  if (under == TileKind::MagicWallActive) {
    // It may leave (x, y + 1) empty, which an object right of (x, y) may roll into.
    PassMagicWall(game, x, y);
    return MarksAhead::MayBeStale;
  }
  if (under != TileKind::Empty) {
    // It keeps its falling flag, so what it landed on is hit next pass.
    pass.landed = true;
  }
  return AfterLeavingEmpty(world, x, y);
}

// Rolls the object at (x, y) into (x + side, y) if that cell and the one
// below it are free and the player's recorded cell is neither; true if so.
bool TryRoll(RulesGame& game, int x, int y, int side) {
  WorldState& world = game.world;
  const int nx = x + side;
  const bool playerInTheWay = world.playerX == nx && (world.playerY == y || world.playerY == y + 1);
  if (world.grid(nx, y) != TileKind::Empty || world.grid(nx, y + 1) != TileKind::Empty || playerInTheWay) {
    return false;
  }
  SwapValues(world.grid(x, y), world.grid(nx, y));
  DrawCell(game, nx, y);
  DrawCell(game, x, y);
  MarkMoved(game, nx, y);
  return true;
}

MarksAhead RestAndRoll(RulesGame& game, int x, int y, TileKind below) {
  game.world.fallingGrid(x, y) = kResting;
  if (!IsSlippery(below)) return MarksAhead::Hold;
  // Rolled right, it covers the only later cell that reads (x, y).
  if (TryRoll(game, x, y, 1)) return MarksAhead::Hold;
  return TryRoll(game, x, y, -1) ? AfterLeavingEmpty(game.world, x, y) : MarksAhead::Hold;
}

MarksAhead StepObject(RulesGame& game, GravityPass& pass, int x, int y) {
  WorldState& world = game.world;
  const TileKind below = world.grid(x, y + 1);
  const bool falling = world.fallingGrid(x, y) == kFalling;
  if (below == TileKind::Empty) return Fall(game, pass, x, y);
  if (falling && below == TileKind::Crawler) {
    ExplodeToEmpty(game, x, y + 1);
  } else if (falling && below == TileKind::Butterfly) {
    ExplodeToCrystals(game, x, y + 1);
  } else if (falling && below == TileKind::Player) {
    KillPlayer(game, x, y + 1, world.grid(x, y) == TileKind::Crystal ? DeathCause::Crystal : DeathCause::Boulder);
  } else {
    return RestAndRoll(game, x, y, below);
  }
  return MarksAhead::MayBeStale;
}

}  // namespace

void ApplyGravity(RulesGame& game) {
  WorldState& world = game.world;
  GravityPass pass;
  for (int row = 1; row <= world.levelHeight; ++row) {
    const auto work = [&](int x0) {
      return gravity_scan::Steppers(cell_scan::GroupAt(world, x0, row)) == 0 ? GroupMarks{}
                                                                             : GravityWork(world, x0, row);
    };
    // An amoeba cell with nothing to act on beside it only draws a number.
    const auto amoebaDraws = [&](int cells) { game.ports.random.Skip(cells); };
    ForEachInRowWhere(
        world, row, work,
        [&](int x, int y) {
          MarksAhead ahead = MarksAhead::Hold;
          if (world.grid(x, y) == TileKind::Explosion && world.ExplosionOver()) {
            world.grid(x, y) = TileKind::Empty;
            DrawCell(game, x, y);
            ahead = MarksAhead::MayBeStale;
          }
          // A blast set off by the amoeba may leave a crystal here, which steps at once.
          if (world.grid(x, y) == TileKind::Amoeba && GrowAmoeba(game, x, y)) ahead = MarksAhead::MayBeStale;
          if (IsObject(world.grid(x, y)) && StepObject(game, pass, x, y) == MarksAhead::MayBeStale) {
            ahead = MarksAhead::MayBeStale;
          }
          return ahead;
        },
        amoebaDraws);
  }
  if (pass.landed) PlaySound(game, Sound::Fall);
  // Markers above 900 are this pass's own, written only where it recorded
  // them.
  game.passMarkers.TurnBackAll(world, [](TileKind& cell) {
    if (Code(cell) > kMovedObjectFloor) cell = ToggleMoved(cell);
  });
}

void ActivateMagicWalls(RulesGame& game) {
  WorldState& world = game.world;
  world.magicWallStart = game.ports.clock.Now();
  ForEachInColumns<TileKind::MagicWallDormant>(world, [&](int x, int y) {
    world.grid(x, y) = TileKind::MagicWallActive;
    DrawCell(game, x, y);
  });
}

void ExpireMagicWalls(RulesGame& game) {
  WorldState& world = game.world;
  ForEachInColumns<TileKind::MagicWallActive>(world, [&](int x, int y) {
    world.grid(x, y) = TileKind::BrickWall;
    DrawCell(game, x, y);
  });
}

}  // namespace quarzel
