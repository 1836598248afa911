#include "solve/drop_routes.h"

#include <algorithm>
#include <array>

namespace quarzel::solve {
namespace {

// What a route's moves cost: a push, and the dirt the player digs first.
constexpr int kPush = 1;
constexpr int kDig = 2;
// Falling through a butterfly's room: into the column where it flies or the
// next, a hit; farther off, a miss, which its flight may still turn into one.
constexpr int kMiss = 10;
constexpr int kMissPerColumn = 3;
// Pushed over a hole one cell deep, a boulder falls in; once another object
// has filled it, the next one crosses.
constexpr int kFill = 3;
// Routes dearer than this are not followed.
constexpr int kDearest = 120;
// The longest run of pushes one walk makes.
constexpr int kLongestPushRun = 12;

enum class Carried : std::uint8_t { Boulder, Crystal };

bool IsMagicWall(TileKind kind) {
  return kind == TileKind::MagicWallDormant || kind == TileKind::MagicWallActive;
}

// Where an object may pass on its way: what is there now moves, is dug or
// is hit.
bool Passable(TileKind kind) {
  return kind == TileKind::Empty || kind == TileKind::Dirt || kind == TileKind::Player || kind == TileKind::Butterfly ||
         IsArrow(kind);
}

// Where the player may stand to push: on the way, that is the cell the
// object has just left.
bool Standable(TileKind kind) {
  return Passable(kind) || IsObject(kind);
}

// Which way a sideways arrow flies: -1, 1, or 0 for one that flies up or down.
int ArrowAhead(TileKind arrow) {
  return arrow == TileKind::ArrowLeft ? -1 : arrow == TileKind::ArrowRight ? 1 : 0;
}

struct Edge {
  int to = 0;  // node
  int cost = 0;
  RouteStep step = RouteStep::None;
  bool overHole = false;  // two cells on, once a hole between is filled
};

// The moves an object can make, on the cells as they lie: forwards, to
// plan its next step, and backwards, to spread the costs of reaching a target.
class RouteGraph {
 public:
  // Made once and built again for each position: the arrays keep their room.
  void Build(const WorldState& w) {
    w_ = &w;
    width_ = w.levelWidth + 2;
    const std::size_t nodes = static_cast<std::size_t>(width_ * (w.levelHeight + 2) * 2);
    passable_.assign(nodes, false);
    moves_.clear();
    std::array<Edge, 7> edges;
    for (int y = 1; y <= w.levelHeight; ++y) {
      for (int x = 1; x <= w.levelWidth; ++x) {
        const TileKind there = w.grid(x, y);
        for (const Carried kind : {Carried::Boulder, Carried::Crystal}) {
          const int from = Node(x, y, kind);
          passable_[static_cast<std::size_t>(from)] = Passable(there);
          const TileKind own = kind == Carried::Boulder ? TileKind::Boulder : TileKind::Crystal;
          if (there != own && !Passable(there)) continue;
          const std::size_t n = Edges(x, y, kind, edges);
          for (std::size_t i = 0; i < n; ++i) moves_.emplace_back(from, edges[i]);
        }
      }
    }
    // Backwards: the moves into each node, in one array.
    firstInto_.assign(nodes + 1, 0);
    for (const auto& [from, e] : moves_) ++firstInto_[static_cast<std::size_t>(e.to) + 1];
    for (std::size_t i = 1; i < firstInto_.size(); ++i) firstInto_[i] += firstInto_[i - 1];
    into_.resize(moves_.size());
    next_.assign(firstInto_.begin(), firstInto_.end() - 1);
    for (const auto& [from, e] : moves_)
      into_[static_cast<std::size_t>(next_[static_cast<std::size_t>(e.to)]++)] = {from, e.cost};
  }

  std::size_t Nodes() const { return passable_.size(); }
  int Node(int x, int y, Carried kind) const { return (y * width_ + x) * 2 + static_cast<int>(kind); }
  int X(int node) const { return node / 2 % width_; }
  int Y(int node) const { return node / 2 / width_; }
  static Carried KindOf(int node) { return static_cast<Carried>(node % 2); }
  const WorldState& World() const { return *w_; }

  // Whether an object may pass through the node's cell, not only start there.
  bool PassesThrough(int node) const { return passable_[static_cast<std::size_t>(node)]; }

  struct Into {
    int from;
    int cost;
  };
  template <typename Visit>
  void ForEachInto(int node, Visit visit) const {
    const auto first = static_cast<std::size_t>(firstInto_[static_cast<std::size_t>(node)]);
    const auto last = static_cast<std::size_t>(firstInto_[static_cast<std::size_t>(node) + 1]);
    for (std::size_t i = first; i < last; ++i) visit(into_[i]);
  }

  // The moves an object of `kind` in (x, y) can make next.
  std::size_t Edges(int x, int y, Carried kind, std::array<Edge, 7>& out) const {
    const TileKind below = w_->grid(x, y + 1);
    if (below == TileKind::Empty || below == TileKind::Butterfly) {
      out[0] = {Node(x, y + 1, kind), 0};
      return 1;
    }
    if (below == TileKind::Player) {
      out[0] = {Node(x, y + 1, kind), kPush};
      return 1;
    }
    if (IsMagicWall(below)) {
      if (w_->grid(x, y + 2) != TileKind::Empty) return 0;
      out[0] = {Node(x, y + 2, kind == Carried::Boulder ? Carried::Crystal : Carried::Boulder), 0};
      return 1;
    }
    std::size_t n = 0;
    if (below == TileKind::Dirt) out[n++] = {Node(x, y + 1, kind), kDig, RouteStep::Dig};
    // An arrow flies off once the cell before it is dug or it is pushed.
    if (IsArrow(below)) {
      const int ahead = ArrowAhead(below);
      const bool dig = ahead != 0 && w_->grid(x + ahead, y + 1) == TileKind::Dirt;
      out[n++] = {Node(x, y + 1, kind), kDig + kPush, dig ? RouteStep::Dig : RouteStep::None};
    }
    for (const int side : {-1, 1}) {
      const TileKind beside = w_->grid(x + side, y);
      if (IsSlippery(below) && beside == TileKind::Empty && w_->grid(x + side, y + 1) == TileKind::Empty) {
        out[n++] = {Node(x + side, y, kind), 0};
      } else if (kind == Carried::Boulder &&
                 (beside == TileKind::Empty || beside == TileKind::Dirt || beside == TileKind::Player) &&
                 Standable(w_->grid(x - side, y))) {
        const RouteStep push = side < 0 ? RouteStep::PushLeft : RouteStep::PushRight;
        out[n++] = {Node(x + side, y, kind), kPush + (beside == TileKind::Dirt ? kDig : 0),
                    beside == TileKind::Dirt ? RouteStep::Dig : push};
        const TileKind hole = w_->grid(x + side, y + 1);
        if (beside == TileKind::Empty && hole == TileKind::Empty && w_->grid(x + side, y + 2) != TileKind::Empty &&
            w_->grid(x + side + side, y) == TileKind::Empty && w_->grid(x + side + side, y + 1) != TileKind::Empty) {
          // Over the hole, once it is filled, to the cell beyond.
          out[n++] = {Node(x + side + side, y, kind), 2 * kPush + kFill, push, true};
        }
      }
    }
    return n;
  }

 private:
  const WorldState* w_ = nullptr;
  int width_ = 0;
  std::vector<char> passable_;
  std::vector<std::pair<int, Edge>> moves_;
  std::vector<int> firstInto_;
  std::vector<int> next_;
  std::vector<Into> into_;
};

// The cost, for an object of each kind in each cell, of getting it to the
// targets it was seeded with.
class RouteMap {
 public:
  RouteMap() : buckets_(kDearest + 1) {}

  // Forgets every cost: made once, used for each target and position.
  void Reset(const RouteGraph& graph) {
    g_ = &graph;
    cost_.assign(graph.Nodes(), kNoRoute);
    for (std::vector<int>& bucket : buckets_) bucket.clear();
  }

  void Seed(int node, int cost) {
    if (cost >= cost_[static_cast<std::size_t>(node)] || cost > kDearest) return;
    cost_[static_cast<std::size_t>(node)] = cost;
    buckets_[static_cast<std::size_t>(cost)].push_back(node);
  }

  // `crystals` says whether a crystal's way counts, or only a boulder's.
  void Spread(bool crystals) {
    for (std::size_t d = 0; d < buckets_.size(); ++d) {
      for (std::size_t i = 0; i < buckets_[d].size(); ++i) {
        const int node = buckets_[d][i];
        if (cost_[static_cast<std::size_t>(node)] != static_cast<int>(d)) continue;
        // An object in the way stops the way: it can be the start only.
        if (!g_->PassesThrough(node)) continue;
        g_->ForEachInto(node, [&](const RouteGraph::Into& move) {
          if (crystals || RouteGraph::KindOf(move.from) == Carried::Boulder)
            Seed(move.from, static_cast<int>(d) + move.cost);
        });
      }
    }
  }

  int Cost(int node) const { return cost_[static_cast<std::size_t>(node)]; }
  const RouteGraph& Graph() const { return *g_; }

  // The object's cheapest next move, with the pushes the same way after it.
  ObjectRoute RouteOf(int x, int y, Carried kind) const {
    ObjectRoute route;
    route.x = static_cast<std::int16_t>(x);
    route.y = static_cast<std::int16_t>(y);
    route.cost = Cost(g_->Node(x, y, kind));
    if (route.cost == kNoRoute) return route;
    int node = g_->Node(x, y, kind);
    for (int run = 0; run < kLongestPushRun; ++run) {
      std::array<Edge, 7> edges;
      const std::size_t n = g_->Edges(g_->X(node), g_->Y(node), RouteGraph::KindOf(node), edges);
      const Edge* best = nullptr;
      for (std::size_t i = 0; i < n; ++i) {
        const int total = Cost(edges[i].to);
        if (total != kNoRoute && (!best || total + edges[i].cost < Cost(best->to) + best->cost)) best = &edges[i];
      }
      if (!best) break;
      if (run == 0) {
        route.step = best->step;
        // Under an arrow, the dirt to dig is the cell before it.
        const int toX = g_->X(best->to), toY = g_->Y(best->to);
        route.digX = static_cast<std::int16_t>(toX + ArrowAhead(g_->World().grid(toX, toY)));
        route.digY = static_cast<std::int16_t>(toY);
      }
      const bool push = best->step == RouteStep::PushLeft || best->step == RouteStep::PushRight;
      if (!push || best->step != route.step || best->overHole) break;
      ++route.pushes;
      node = best->to;
    }
    if (route.pushes > 0) {
      for (int below = g_->Y(node) + 1; g_->World().grid(g_->X(node), below) == TileKind::Empty; ++below) ++route.drop;
    }
    return route;
  }

 private:
  const RouteGraph* g_ = nullptr;
  std::vector<int> cost_;
  std::vector<std::vector<int>> buckets_;
};

// The cheapest object of the level on `map`.
ObjectRoute Cheapest(const WorldState& w, const RouteMap& map, bool crystals) {
  ObjectRoute best;
  for (int y = 1; y <= w.levelHeight; ++y) {
    for (int x = 1; x <= w.levelWidth; ++x) {
      const TileKind kind = w.grid(x, y);
      const bool boulder = kind == TileKind::Boulder;
      if (!boulder && !(crystals && kind == TileKind::Crystal)) continue;
      const int cost = map.Cost(map.Graph().Node(x, y, boulder ? Carried::Boulder : Carried::Crystal));
      if (cost < best.cost) best = map.RouteOf(x, y, boulder ? Carried::Boulder : Carried::Crystal);
    }
  }
  return best;
}

// The empty cells a butterfly can fly to, and the butterflies there.
struct Room {
  std::vector<int> cells;  // x + y * width
  std::vector<std::array<int, 2>> butterflies;
};

std::vector<Room> ButterflyRooms(const WorldState& w) {
  const int width = w.levelWidth + 2;
  std::vector<bool> seen(static_cast<std::size_t>(width * (w.levelHeight + 2)));
  std::vector<Room> rooms;
  for (int y = 1; y <= w.levelHeight; ++y) {
    for (int x = 1; x <= w.levelWidth; ++x) {
      if (w.grid(x, y) != TileKind::Butterfly || seen[static_cast<std::size_t>(y * width + x)]) continue;
      Room room;
      seen[static_cast<std::size_t>(y * width + x)] = true;
      room.cells.push_back(y * width + x);
      for (std::size_t head = 0; head < room.cells.size(); ++head) {
        const int cx = room.cells[head] % width, cy = room.cells[head] / width;
        if (w.grid(cx, cy) == TileKind::Butterfly) room.butterflies.push_back({cx, cy});
        for (const auto& [nx, ny] :
             std::array<std::array<int, 2>, 4>{{{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}}}) {
          const TileKind kind = w.grid(nx, ny);
          const auto at = static_cast<std::size_t>(ny * width + nx);
          if ((kind != TileKind::Empty && kind != TileKind::Butterfly) || seen[at]) continue;
          seen[at] = true;
          room.cells.push_back(ny * width + nx);
        }
      }
      rooms.push_back(std::move(room));
    }
  }
  return rooms;
}

}  // namespace

DropRoutes FindDropRoutes(const WorldState& w) {
  DropRoutes routes;
  const int width = w.levelWidth + 2;
  thread_local RouteGraph graph;
  thread_local RouteMap map;
  graph.Build(w);
  for (const Room& room : ButterflyRooms(w)) {
    map.Reset(graph);
    for (const int cell : room.cells) {
      const int x = cell % width, y = cell / width;
      const TileKind below = w.grid(x, y + 1);
      int cost = kNoRoute;
      if (w.grid(x, y) == TileKind::Butterfly) {
        cost = 0;
      } else if (below == TileKind::Empty || below == TileKind::Butterfly) {
        // An object here falls through the room: onto a butterfly under it,
        // or past the height of one beside.
        int landing = y + 1;
        while (w.grid(x, landing) == TileKind::Empty) ++landing;
        for (const auto& [bx, by] : room.butterflies) {
          const int columns = std::abs(bx - x);
          if (by <= landing) cost = std::min(cost, columns <= 1 ? 0 : kMiss + kMissPerColumn * columns);
        }
      }
      if (cost == kNoRoute) continue;
      map.Seed(map.Graph().Node(x, y, Carried::Boulder), cost);
      map.Seed(map.Graph().Node(x, y, Carried::Crystal), cost);
    }
    map.Spread(true);
    routes.rooms.push_back({static_cast<int>(room.butterflies.size()), Cheapest(w, map, true)});
  }
  RouteMap& feeding = map;
  feeding.Reset(graph);
  bool magic = false;
  for (int y = 2; y < w.levelHeight; ++y) {
    for (int x = 1; x <= w.levelWidth; ++x) {
      if (!IsMagicWall(w.grid(x, y)) || w.grid(x, y + 1) != TileKind::Empty || !Passable(w.grid(x, y - 1))) continue;
      feeding.Seed(feeding.Graph().Node(x, y - 1, Carried::Boulder), 0);
      magic = true;
    }
  }
  if (magic) {
    feeding.Spread(false);
    routes.magicWall = Cheapest(w, feeding, false);
  }
  return routes;
}

}  // namespace quarzel::solve
