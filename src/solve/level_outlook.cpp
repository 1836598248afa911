#include "solve/level_outlook.h"

#include <algorithm>
#include <array>
#include <limits>

#include "solve/drop_routes.h"

namespace quarzel::solve {
namespace {

constexpr int kUnreached = std::numeric_limits<int>::max();
// How many walks of each kind a position offers, nearest first.
constexpr int kWalksPerKind = 3;
// What a position loses for each unit of cost of the routes by which the
// crystals still missing can be made, and what a route without an end
// counts as.
constexpr double kPerRouteCost = 150;
constexpr int kNoRouteCost = 60;
// What it loses for each step the player is away from where the next of
// those routes wants him.
constexpr double kPerStepToRoute = 4;

bool Walkable(TileKind kind) {
  return kind == TileKind::Empty || kind == TileKind::Dirt || kind == TileKind::Crystal || kind == TileKind::ExitOpen;
}

bool IsMagicWall(TileKind kind) {
  return kind == TileKind::MagicWallDormant || kind == TileKind::MagicWallActive;
}

// Breadth-first distances from the player over the cells he can walk into,
// with the step that reached each cell.
class Paths {
 public:
  explicit Paths(const WorldState& w) : w_(w), width_(w.levelWidth + 2), dist_(Size(w), kUnreached), via_(Size(w)) {
    std::vector<int> queue;
    queue.reserve(dist_.size());
    const int start = Index(w.playerX, w.playerY);
    dist_[static_cast<std::size_t>(start)] = 0;
    queue.push_back(start);
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const int at = queue[head];
      const int x = at % width_, y = at / width_;
      // Nothing is walked through an open exit: entering it ends the level.
      if (w.grid(x, y) == TileKind::ExitOpen) continue;
      for (const Move m : {Move::Left, Move::Right, Move::Up, Move::Down}) {
        const int nx = x + Dx(m), ny = y + Dy(m);
        if (nx < 1 || ny < 1 || nx > w.levelWidth || ny > w.levelHeight || !Walkable(w.grid(nx, ny))) continue;
        const auto next = static_cast<std::size_t>(Index(nx, ny));
        if (dist_[next] != kUnreached) continue;
        dist_[next] = dist_[static_cast<std::size_t>(at)] + 1;
        via_[next] = m;
        queue.push_back(static_cast<int>(next));
      }
    }
  }

  static int Dx(Move m) { return m == Move::Left ? -1 : m == Move::Right ? 1 : 0; }
  static int Dy(Move m) { return m == Move::Up ? -1 : m == Move::Down ? 1 : 0; }

  int Distance(int x, int y) const { return dist_[static_cast<std::size_t>(Index(x, y))]; }

  Walk WalkTo(int x, int y) const {
    Walk walk;
    walk.toX = static_cast<std::int16_t>(x);
    walk.toY = static_cast<std::int16_t>(y);
    while (x != w_.playerX || y != w_.playerY) {
      const Move m = via_[static_cast<std::size_t>(Index(x, y))];
      walk.steps.push_back(m);
      x -= Dx(m);
      y -= Dy(m);
    }
    std::reverse(walk.steps.begin(), walk.steps.end());
    return walk;
  }

 private:
  static std::size_t Size(const WorldState& w) {
    return static_cast<std::size_t>(w.levelWidth + 2) * static_cast<std::size_t>(w.levelHeight + 2);
  }
  int Index(int x, int y) const { return y * width_ + x; }

  const WorldState& w_;
  int width_;
  std::vector<int> dist_;
  std::vector<Move> via_;
};

// The nearest cells of one kind, as walks.
class NearestCells {
 public:
  // `last`, when not negative, is a move made at the end: the push.
  void Offer(int distance, int x, int y, int last = -1) {
    if (distance == kUnreached || distance > kLongestWalk) return;
    cells_.push_back({distance, x, y, last});
  }
  void AddWalks(const Paths& paths, std::vector<Walk>& walks) {
    const auto count = std::min<std::size_t>(cells_.size(), kWalksPerKind);
    std::partial_sort(cells_.begin(), cells_.begin() + static_cast<std::ptrdiff_t>(count), cells_.end());
    for (std::size_t i = 0; i < count; ++i) {
      const auto& [distance, x, y, last] = cells_[i];
      if (distance == 0 && last < 0) continue;
      Walk walk = paths.WalkTo(x, y);
      if (last >= 0) {
        const Move push = kMoves[static_cast<std::size_t>(last)];
        walk.steps.push_back(push);
        walk.toX = static_cast<std::int16_t>(x + Paths::Dx(push));
      }
      walks.push_back(std::move(walk));
    }
  }

 private:
  std::vector<std::array<int, 4>> cells_;
};

// The walks that take an object further on its route: to the cell from
// which to push it, with one push and with the whole run of pushes the route
// makes the same way, or into the dirt to dig.
class RouteWalks {
 public:
  RouteWalks(const Paths& paths, const ObjectRoute& route) : paths_(paths), route_(route) {
    if (route.cost == kNoRoute) return;
    switch (route.step) {
      case RouteStep::PushLeft:
      case RouteStep::PushRight:
        standX_ = route.x + (route.step == RouteStep::PushLeft ? 1 : -1);
        standY_ = route.y;
        break;
      case RouteStep::Dig:
        standX_ = route.digX;
        standY_ = route.digY;
        break;
      case RouteStep::None: return;
    }
    distance_ = paths.Distance(standX_, standY_);
  }

  // Steps to where the route wants the player; 0 when it wants nothing.
  int Distance() const { return distance_ == kUnreached ? kLongestWalk : std::max(distance_, 0); }

  void AddWalks(std::vector<Walk>& walks) const {
    if (distance_ < 0 || distance_ == kUnreached || distance_ > kLongestWalk) return;
    if (route_.step == RouteStep::Dig) {
      if (distance_ > 0) walks.push_back(paths_.WalkTo(standX_, standY_));
      return;
    }
    AddPushes(1, walks);
    if (route_.pushes > 1) AddPushes(route_.pushes, walks);
  }

 private:
  void AddPushes(int pushes, std::vector<Walk>& walks) const {
    const Move key = route_.step == RouteStep::PushLeft ? Move::Left : Move::Right;
    Walk walk = paths_.WalkTo(standX_, standY_);
    walk.steps.insert(walk.steps.end(), static_cast<std::size_t>(pushes), key);
    walk.toX = static_cast<std::int16_t>(standX_ + (key == Move::Left ? -pushes : pushes));
    if (pushes == route_.pushes && route_.drop > 0) {
      // Dropped on an enemy, it shows what it did once it has landed.
      Walk dropped = walk;
      dropped.steps.insert(dropped.steps.end(), static_cast<std::size_t>(route_.drop + 1), Move::Wait);
      walks.push_back(std::move(dropped));
    }
    walks.push_back(std::move(walk));
  }

  const Paths& paths_;
  ObjectRoute route_;
  int standX_ = 0;
  int standY_ = 0;
  int distance_ = -1;
};

}  // namespace

Outlook Assess(const WorldState& w, int startNeeded, bool wantWalks) {
  Outlook o;
  const Paths paths(w);
  bool magic = false;
  int lying = 0, butterflies = 0, boulders = 0, reachable = 0;
  int nearestCrystal = kUnreached, nearestExit = kUnreached;
  double bonus = 0;
  NearestCells crystals, releases, pushes;
  for (int y = 1; y <= w.levelHeight; ++y) {
    for (int x = 1; x <= w.levelWidth; ++x) {
      const TileKind kind = w.grid(x, y);
      switch (kind) {
        case TileKind::Crystal: {
          ++lying;
          const int d = paths.Distance(x, y);
          if (d != kUnreached) ++reachable;
          nearestCrystal = std::min(nearestCrystal, d);
          crystals.Offer(d, x, y);
          break;
        }
        case TileKind::ExitOpen: nearestExit = std::min(nearestExit, paths.Distance(x, y)); break;
        case TileKind::Butterfly: {
          ++butterflies;
          // An object straight above, with nothing between, can still fall on it.
          int up = y - 1;
          while (up >= 1 && w.grid(x, up) == TileKind::Empty) --up;
          if (up >= 1 && up < y - 1 && IsObject(w.grid(x, up))) bonus += 60;
          break;
        }
        case TileKind::MagicWallDormant:
        case TileKind::MagicWallActive: magic = true; break;
        case TileKind::Boulder: {
          ++boulders;
          // A boulder over a magic wall is a crystal once the dirt between
          // is dug away.
          int down = y + 1, dirt = 0;
          for (; down <= w.levelHeight; ++down) {
            const TileKind below = w.grid(x, down);
            if (below == TileKind::Dirt) {
              ++dirt;
            } else if (below != TileKind::Empty && below != TileKind::Player) {
              break;
            }
          }
          if (down < w.levelHeight && IsMagicWall(w.grid(x, down)) && w.grid(x, down + 1) == TileKind::Empty) {
            bonus += std::max(10, 80 - 20 * dirt);
          }
          // Where the player can push it or dig it loose.
          for (const int side : {-1, 1}) {
            if (w.grid(x + side, y) == TileKind::Empty && w.grid(x, y + 1) != TileKind::Empty) {
              pushes.Offer(paths.Distance(x - side, y), x - side, y,
                           static_cast<int>(side > 0 ? Move::Right : Move::Left));
            }
          }
          if (w.grid(x, y + 1) == TileKind::Dirt) releases.Offer(paths.Distance(x, y + 1), x, y + 1);
          break;
        }
        default: break;
      }
    }
  }
  o.yield = lying + 9 * butterflies + (magic ? boulders : 0);
  const int needed = std::max<int>(w.crystalsNeeded, 0);
  const int progress = startNeeded - needed;
  // The routes that make the crystals that those in reach cannot cover.
  std::vector<ObjectRoute> routes;
  if (!w.exitOpened && needed > reachable && (butterflies > 0 || magic)) {
    DropRoutes drops = FindDropRoutes(w);
    std::sort(drops.rooms.begin(), drops.rooms.end(),
              [](const ButterflyRoom& a, const ButterflyRoom& b) { return a.best.cost < b.best.cost; });
    int missing = needed - reachable;
    for (const ButterflyRoom& room : drops.rooms) {
      if (missing <= 0) break;
      routes.push_back(room.best);
      missing -= 9 * room.butterflies;
    }
    if (missing > 0 && drops.magicWall.cost != kNoRoute) routes.push_back(drops.magicWall);
    if (routes.empty()) routes.push_back({});
  }
  double routeCost = 0;
  for (const ObjectRoute& route : routes) routeCost += std::min(route.cost, kNoRouteCost);
  RouteWalks next(paths, routes.empty() ? ObjectRoute{} : routes.front());
  bonus -= kPerRouteCost * routeCost + kPerStepToRoute * next.Distance();
  if (w.exitOpened) {
    o.value = 1e6 - 10.0 * (nearestExit == kUnreached ? 200 : nearestExit);
  } else {
    o.value = 1000.0 * progress + 200.0 * std::min(lying, needed + 2) + 40.0 * std::min(reachable, needed) -
              8.0 * (nearestCrystal == kUnreached ? 60 : nearestCrystal) + bonus;
  }
  if (wantWalks) {
    crystals.AddWalks(paths, o.walks);
    releases.AddWalks(paths, o.walks);
    pushes.AddWalks(paths, o.walks);
    for (const ObjectRoute& route : routes) RouteWalks(paths, route).AddWalks(o.walks);
    if (nearestExit != kUnreached && nearestExit > 0) {
      for (int y = 1; y <= w.levelHeight; ++y) {
        for (int x = 1; x <= w.levelWidth; ++x) {
          if (w.grid(x, y) == TileKind::ExitOpen && paths.Distance(x, y) == nearestExit) {
            o.walks.push_back(paths.WalkTo(x, y));
            y = w.levelHeight;
            break;
          }
        }
      }
    }
  }
  return o;
}

}  // namespace quarzel::solve
