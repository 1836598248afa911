#include "headless/level_trials.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "headless/headless_run.h"
#include "world/tile_kind.h"

namespace quarzel::headless {
namespace {

bool IsWall(TileKind kind) {
  switch (kind) {
    case TileKind::SteelWall:
    case TileKind::BrickWall:
    case TileKind::MagicWallDormant:
    case TileKind::MagicWallActive:
    case TileKind::GrowingWallH:
    case TileKind::GrowingWallV: return true;
    default: return false;
  }
}

bool IsExit(TileKind kind) {
  return kind == TileKind::ExitClosed || kind == TileKind::ExitOpen;
}

// Whether an exit is reached from the player over cells that are not walls:
// whatever else lies in the way can be dug, pushed, collected or waited out.
bool ExitInReach(const WorldState& world) {
  const int width = world.levelWidth, height = world.levelHeight;
  std::vector<char> seen(static_cast<std::size_t>(width * height), 0);
  const auto index = [&](int x, int y) { return static_cast<std::size_t>((y - 1) * width + (x - 1)); };
  std::queue<std::pair<int, int>> open;
  if (world.playerX < 1 || world.playerX > width || world.playerY < 1 || world.playerY > height) return false;
  open.emplace(world.playerX, world.playerY);
  seen[index(world.playerX, world.playerY)] = 1;
  while (!open.empty()) {
    const auto [x, y] = open.front();
    open.pop();
    if (IsExit(world.grid(x, y))) return true;
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
      const int nx = x + dx, ny = y + dy;
      if (nx < 1 || nx > width || ny < 1 || ny > height || seen[index(nx, ny)] || IsWall(world.grid(nx, ny))) continue;
      seen[index(nx, ny)] = 1;
      open.emplace(nx, ny);
    }
  }
  return false;
}

struct Census {
  int crawlers = 0;
  int butterflies = 0;
  int crystals = 0;
};

Census Count(const WorldState& world) {
  Census census;
  for (int y = 1; y <= world.levelHeight; ++y) {
    for (int x = 1; x <= world.levelWidth; ++x) {
      switch (world.grid(x, y)) {
        case TileKind::Crawler: ++census.crawlers; break;
        case TileKind::Butterfly: ++census.butterflies; break;
        case TileKind::Crystal: ++census.crystals; break;
        default: break;
      }
    }
  }
  return census;
}

// Notes each kind of loss the first time it happens.
class LossWatch {
 public:
  void See(const WorldState& world, double seconds) {
    const Census now = Count(world);
    const bool exitInReach = ExitInReach(world);
    if (started_) {
      Note(now.crawlers < last_.crawlers, Loss::CrawlerDies, seconds);
      Note(now.butterflies < last_.butterflies, Loss::ButterflyDies, seconds);
      Note(now.crystals < last_.crystals, Loss::CrystalDestroyed, seconds);
      Note(exitInReach_ && !exitInReach, Loss::ExitWalledIn, seconds);
    }
    started_ = true;
    last_ = now;
    exitInReach_ = exitInReach;
  }

  std::vector<EarlyLoss> losses;

 private:
  void Note(bool happened, Loss loss, double seconds) {
    const auto already = [&](const EarlyLoss& seen) { return seen.loss == loss; };
    if (happened && std::none_of(losses.begin(), losses.end(), already)) losses.push_back({loss, seconds});
  }

  bool started_ = false;
  Census last_;
  bool exitInReach_ = false;
};

}  // namespace

Result<std::vector<EarlyLoss>> LossesWithNoKey(const std::filesystem::path& pack, int level, double seconds) {
  LossWatch watch;
  LevelPlay play;
  play.level = level;
  play.seconds = seconds;
  const Result<bool> played = PlayLevel(pack, play, [&](const WorldState& world, double at) { watch.See(world, at); });
  if (!played) return Failure{played.error()};
  return std::move(watch.losses);
}

Result<RouteTrial> TryRoute(const std::filesystem::path& pack, int level, const std::vector<ScriptEvent>& route,
                            std::uint32_t seeds) {
  RouteTrial trial;
  LevelPlay play;
  play.level = level;
  play.events = route;
  for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
    play.seed = seed;
    const Result<bool> completed = PlayLevel(pack, play);
    if (!completed) return Failure{completed.error()};
    trial.seedsCompleted += *completed;
  }
  play.seed = 1;
  const int steps = static_cast<int>(std::lround(kSlackLimit / kSlackStep));
  for (int step = 0; step <= steps; ++step) {
    play.delay = step * kSlackStep;
    const Result<bool> completed = PlayLevel(pack, play);
    if (!completed) return Failure{completed.error()};
    if (!*completed) break;
    trial.slack = play.delay;
  }
  return trial;
}

}  // namespace quarzel::headless
