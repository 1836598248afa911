#include "solve/search_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "app/level_loading.h"
#include "app/main_loop.h"
#include "app/progression.h"

namespace quarzel::solve {
namespace {

// Standing still lets the keyboard's stamp go stale, so the next key is seen
// exactly one period later (see the runner's move script).
constexpr std::int64_t kWaitPasses = 100;

Key KeyFor(Move move) {
  switch (move) {
    case Move::Left: return Key::Left;
    case Move::Right: return Key::Right;
    case Move::Up: return Key::Up;
    default: return Key::Down;
  }
}

// Mixes 64-bit words; good enough to tell positions apart.
struct Hasher {
  std::uint64_t h = 0x9e3779b97f4a7c15ull;
  void Add(std::uint64_t word) {
    h ^= word + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 0xff51afd7ed558ccdull;
  }
  void AddBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      Add(word);
    }
    std::uint64_t rest = 0;
    std::memcpy(&rest, bytes + i, size - i);
    Add(rest);
  }
  void AddTime(double stamp, double now) { Add(static_cast<std::uint64_t>(std::llround((stamp - now) * 1000.0))); }
};

void CopyCells(const WorldState& from, WorldState& to) {
  to.grid = from.grid;
  to.fallingGrid = from.fallingGrid;
  to.enemyDirX = from.enemyDirX;
  to.enemyDirY = from.enemyDirY;
}

}  // namespace

char LetterOf(Move move) {
  switch (move) {
    case Move::Left: return 'L';
    case Move::Right: return 'R';
    case Move::Up: return 'U';
    case Move::Down: return 'D';
    case Move::Wait: return '.';
  }
  return '.';
}

SearchWorld::SearchWorld(const std::string& packPath, int level, std::uint32_t seed) : words_(seed), random_(words_) {
  game_ = std::make_unique<Game>(Ports{canvas_, sound_, ui_, ui_, keys_, clock_, random_, hiscores_}, GameFolders{});
  game_->world.packPath = packPath;
  NewGame(*game_);
  if (level != 1) LoadLevel(*game_, static_cast<std::int16_t>(level), packPath);
  const WorldState& w = game_->world;
  hasLevel_ = w.gameState == GameState::Playing && w.levelNumber == level;
  lowX_ = 0;
  lowY_ = 0;
  highX_ = w.levelWidth + 1;
  highY_ = w.levelHeight + 1;
  CopyCells(w, loaded_);
}

void SearchWorld::Idle(std::int64_t passes) {
  keys_.ReleaseAll();
  RunUntil(clock_.pass + passes);
}

double SearchWorld::NextDue() const {
  // Every task counts but the keyboard, which only sees a key held down.
  double due = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < kTaskCount; ++i) {
    const auto task = static_cast<Task>(i);
    if (task != Task::Keyboard || keys_.AnyActive()) due = std::min(due, game_->stamps[task] + PeriodOf(task));
  }
  return due;
}

void SearchWorld::RunUntil(std::int64_t end) {
  // A pass in which no task is due changes nothing the rules see (it only
  // scrolls the view), so it is left out.
  for (; clock_.pass < end; ++clock_.pass) {
    if (VirtualClock::Reading(clock_.pass) < NextDue()) continue;
    RunPass(*game_);
    if (sound_.levelCompleted || game_->world.gameState == GameState::PlayerDead) {
      ++clock_.pass;
      return;
    }
  }
}

Outcome SearchWorld::Play(Move move) {
  keys_.ReleaseAll();
  const std::int64_t start = clock_.pass;
  std::int64_t end = start + kWaitPasses;
  if (move != Move::Wait) {
    keys_.Press(KeyFor(move));
    RunUntil(start + 1);
    // The key is seen again at the keyboard's next due pass.
    end = start + 1;
    while (VirtualClock::Reading(end) < game_->stamps[Task::Keyboard] + PeriodOf(Task::Keyboard)) ++end;
  }
  if (!sound_.levelCompleted && game_->world.gameState != GameState::PlayerDead) RunUntil(end);
  if (sound_.levelCompleted) {
    nextLevelLoaded_ = true;
    return Outcome::Completed;
  }
  if (game_->world.gameState == GameState::PlayerDead) return Outcome::Died;
  return Outcome::Playing;
}

std::size_t SearchWorld::SavedWidth() const {
  return static_cast<std::size_t>(highX_ - lowX_ + 1);
}

template <typename State, typename Visit>
void SearchWorld::ForEachSavedRow(State& w, Visit visit) const {
  const auto rowsOf = [&](auto& cells) {
    for (int y = lowY_; y <= highY_; ++y) visit(&cells(lowX_, y));
  };
  rowsOf(w.grid);
  rowsOf(w.fallingGrid);
  rowsOf(w.enemyDirX);
  rowsOf(w.enemyDirY);
}

void SearchWorld::Save(Position& p) const {
  const WorldState& w = game_->world;
  const std::size_t width = SavedWidth();
  p.cells.resize(width * static_cast<std::size_t>(highY_ - lowY_ + 1) * 4);
  std::int16_t* out = p.cells.data();
  ForEachSavedRow(w, [&](const auto* row) {
    std::memcpy(out, row, width * sizeof(std::int16_t));
    out += width;
  });
  p.world = w.Scalars();
  p.frames = w.Frames();
  p.stamps = game_->stamps;
  p.view = game_->view;
  p.arrowMarkers = game_->arrowMarkers.Cells();
  p.randomPosition = random_.position;
  p.pass = clock_.pass;
}

void SearchWorld::Restore(const Position& p) {
  WorldState& w = game_->world;
  if (nextLevelLoaded_) {
    CopyCells(loaded_, w);
    nextLevelLoaded_ = false;
  }
  const std::size_t width = SavedWidth();
  const std::int16_t* in = p.cells.data();
  ForEachSavedRow(w, [&](auto* row) {
    std::memcpy(row, in, width * sizeof(std::int16_t));
    in += width;
  });
  w.Scalars() = p.world;
  w.SetFrames(p.frames);
  game_->stamps = p.stamps;
  game_->view = p.view;
  game_->arrowMarkers.TurnBackAll(w, [](TileKind&) {});
  for (const MarkedCell& c : p.arrowMarkers) game_->arrowMarkers.Add(c.x, c.y);
  random_.position = p.randomPosition;
  clock_.pass = p.pass;
  sound_.levelCompleted = false;
}

std::uint64_t SearchWorld::Key() const {
  const WorldState& w = game_->world;
  Hasher h;
  const std::size_t rowBytes = SavedWidth() * sizeof(std::int16_t);
  ForEachSavedRow(w, [&](const auto* row) { h.AddBytes(row, rowBytes); });
  h.Add(static_cast<std::uint64_t>(w.playerX) << 32 | static_cast<std::uint16_t>(w.playerY));
  h.Add(static_cast<std::uint64_t>(w.crystalsNeeded) << 8 | (w.exitOpened ? 1u : 0u));
  h.Add(static_cast<std::uint64_t>(w.Anim(TileKind::Explosion).frame));
  const double now = VirtualClock::Reading(clock_.pass);
  for (std::size_t i = 0; i < kTaskCount; ++i) {
    const auto task = static_cast<Task>(i);
    // A stale keyboard stamp only says that the next key is seen at once.
    const double stamp = game_->stamps[task];
    h.AddTime(task == Task::Keyboard ? std::max(stamp, now - PeriodOf(task)) : stamp, now);
  }
  if (w.magicWallStart != 0) h.AddTime(w.magicWallStart, now);
  return h.h;
}

std::uint64_t SearchWorld::LayoutKey() const {
  const WorldState& w = game_->world;
  Hasher h;
  for (int y = 1; y <= w.levelHeight; ++y) {
    for (int x = 1; x <= w.levelWidth; ++x) {
      if (IsObject(w.grid(x, y)) || IsArrow(w.grid(x, y)))
        h.Add(static_cast<std::uint64_t>(y) << 40 | static_cast<std::uint64_t>(x) << 20 |
              static_cast<std::uint16_t>(w.grid(x, y)));
    }
  }
  return h.h;
}

}  // namespace quarzel::solve
