#include "solve/solver.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <limits>
#include <unordered_set>
#include <vector>

#include "solve/level_outlook.h"
#include "solve/search_world.h"

namespace quarzel::solve {
namespace {

using WallClock = std::chrono::steady_clock;

// Each round of the search keeps this many more positions per move than the
// one before, so that small levels are done quickly and hard ones get a wide
// beam. The first round keeps kFirstBeam on a level of up to kFirstBeamCells
// cells (a 40 x 22 cave with its border), fewer on a larger one in proportion:
// a move costs more there, and it takes more moves to the end.
constexpr std::size_t kFirstBeam = 150;
constexpr double kFirstBeamCells = 42 * 24;
constexpr std::size_t kNarrowestBeam = 10;
constexpr std::size_t kBeamGrowth = 4;
// The positions kept at once fit in this much memory: the beam stops growing
// where it would need more.
constexpr double kMemoryBytes = 1.5e9;
// A layer is cut back to the beam when it holds this many times as many.
constexpr std::size_t kLayerSlack = 2;
// A round gives up after this many moves: five minutes of play.
constexpr std::size_t kDeepestMove = 3000;
// Up to one in this many positions of a layer is kept as the best of its
// layout of the objects.
constexpr std::size_t kLayoutShare = 2;
// A round ends when its best position has not got better for this many
// moves: the beam has lost what it needed, and a wider one may keep it.
constexpr std::size_t kStaleMoves = 300;
// Of the plans a round finds, at most this many are judged.
constexpr int kMostJudged = 12;

std::optional<Move> MoveFor(char letter) {
  const auto move = std::find_if(kMoves.begin(), kMoves.end(), [&](Move m) { return LetterOf(m) == letter; });
  return move == kMoves.end() ? std::nullopt : std::optional<Move>(*move);
}

// How the search reached a position: the moves from its parent.
struct Trail {
  std::int64_t parent;
  std::string letters;
};

struct Candidate {
  Position position;
  std::int64_t trail;
  double value;
  std::uint64_t layout;  // SearchWorld::LayoutKey
};

class Search {
 public:
  Search(const SolveRequest& request, const Judge& judge, int judgeTrials)
      : request_(request),
        judge_(judge),
        judgeTrials_(judgeTrials),
        world_(request.pack, request.level, request.seed),
        started_(WallClock::now()) {}

  SolveReport Run() {
    SolveReport report;
    report.levelExists = world_.HasLevel();
    report.openingSurvived = report.levelExists && PlayOpening();
    if (report.openingSurvived) {
      startNeeded_ = world_.World().crystalsNeeded;
      world_.Save(root_);
      // Walks file positions up to kLongestWalk moves ahead, each layer
      // holding up to kLayerSlack beams.
      Position probe;
      world_.Save(probe);
      const double bytesPerPosition =
          static_cast<double>(probe.cells.size() * sizeof(std::int16_t) + sizeof(Candidate));
      const auto widest = static_cast<std::size_t>(
          kMemoryBytes / (bytesPerPosition * static_cast<double>(kLayerSlack * (kLongestWalk + 2))));
      const double cells = static_cast<double>(probe.cells.size() / 4);
      const auto first = std::max(kNarrowestBeam, static_cast<std::size_t>(static_cast<double>(kFirstBeam) *
                                                                           std::min(1.0, kFirstBeamCells / cells)));
      for (std::size_t beam = first; !OutOfTime() && !Perfect(); beam = std::min(beam * kBeamGrowth, widest)) {
        Round(std::max<std::size_t>(beam, 1));
        ++round_;
      }
    }
    report.plan = best_;
    report.states = states_;
    report.wallSeconds = std::chrono::duration<double>(WallClock::now() - started_).count();
    return report;
  }

 private:
  bool PlayOpening() {
    for (const char letter : request_.opening) {
      const std::optional<Move> move = MoveFor(letter);
      if (!move || world_.Play(*move) != Outcome::Playing) return false;
    }
    return true;
  }

  bool OutOfTime() const {
    return std::chrono::duration<double>(WallClock::now() - started_).count() >= request_.wallSeconds;
  }
  bool Perfect() const { return best_ && (!judge_ || best_->survives >= judgeTrials_); }

  std::string LettersOf(std::int64_t trail) const {
    std::string letters;
    for (; trail >= 0; trail = trails_[static_cast<std::size_t>(trail)].parent) {
      const std::string& part = trails_[static_cast<std::size_t>(trail)].letters;
      letters.insert(letters.begin(), part.begin(), part.end());
    }
    return letters;
  }

  void Found(std::int64_t trail, const std::string& last, double gameSeconds) {
    if (best_ && (!judge_ || judged_ >= kMostJudged)) return;
    Plan plan{CompressMoves(request_.opening + LettersOf(trail) + last), gameSeconds, 0};
    if (judge_) {
      ++judged_;
      plan.survives = judge_(plan.moves);
    }
    if (!best_ || plan.survives > best_->survives) best_ = std::move(plan);
  }

  // Files the position the world stands in under `depth`.
  void Keep(std::size_t depth, std::int64_t parent, std::string letters, std::size_t beam) {
    const std::uint64_t key = world_.Key();
    if (!seen_.insert(key).second) return;
    const Outlook outlook = Assess(world_.World(), startNeeded_, false);
    if (outlook.yield < world_.World().crystalsNeeded) return;  // the level can no longer be won from here
    if (layers_.size() <= depth) layers_.resize(depth + 1);
    std::vector<Candidate>& layer = layers_[depth];
    trails_.push_back({parent, std::move(letters)});
    // Equal values are told apart by the key, in another order each round.
    const double tieBreak = static_cast<double>((key ^ (round_ * 0x9e3779b97f4a7c15ull)) & 0xffff) / 1e6;
    Candidate c{{}, static_cast<std::int64_t>(trails_.size() - 1), outlook.value + tieBreak, world_.LayoutKey()};
    world_.Save(c.position);
    layer.push_back(std::move(c));
    if (layer.size() > kLayerSlack * beam) Prune(layer, beam);
  }

  // Keeps the best `beam` of the layer, the best of each layout of the objects
  // first (up to a share of the beam): a boulder moved where it only helps
  // later, such as into a gap another one must cross, is not lost among
  // positions that score better now.
  static void Prune(std::vector<Candidate>& layer, std::size_t beam) {
    if (layer.size() <= beam) return;
    std::sort(layer.begin(), layer.end(), [](const Candidate& a, const Candidate& b) { return a.value > b.value; });
    std::unordered_set<std::uint64_t> layouts;
    std::vector<bool> taken(layer.size());
    std::vector<Candidate> kept;
    kept.reserve(beam);
    for (std::size_t i = 0; i < layer.size() && kept.size() < beam / kLayoutShare; ++i) {
      if (!layouts.insert(layer[i].layout).second) continue;
      kept.push_back(std::move(layer[i]));
      taken[i] = true;
    }
    for (std::size_t i = 0; i < layer.size() && kept.size() < beam; ++i) {
      if (!taken[i]) kept.push_back(std::move(layer[i]));
    }
    layer = std::move(kept);
  }

  void Round(std::size_t beam) {
    seen_.clear();
    layers_.clear();
    trails_.clear();
    judged_ = 0;
    world_.Restore(root_);
    Keep(0, -1, {}, beam);
    double bestValue = -std::numeric_limits<double>::infinity();
    std::size_t bestDepth = 0;
    for (std::size_t depth = 0; depth < layers_.size() && depth < kDeepestMove; ++depth) {
      if (OutOfTime() || Perfect() || depth > bestDepth + kStaleMoves) return;
      std::vector<Candidate> layer = std::move(layers_[depth]);
      Prune(layer, beam);
      for (const Candidate& c : layer) {
        if (c.value > bestValue + 1) {
          bestValue = c.value;
          bestDepth = depth;
        }
      }
      for (const Candidate& c : layer) Expand(c, depth, beam);
    }
  }

  void Expand(const Candidate& c, std::size_t depth, std::size_t beam) {
    for (const Move move : kMoves) {
      world_.Restore(c.position);
      ++states_;
      const Outcome outcome = world_.Play(move);
      const std::string letters(1, LetterOf(move));
      if (outcome == Outcome::Completed) Found(c.trail, letters, world_.Seconds());
      if (outcome == Outcome::Playing) Keep(depth + 1, c.trail, letters, beam);
    }
    world_.Restore(c.position);
    const Outlook outlook = Assess(world_.World(), startNeeded_, true);
    for (const Walk& walk : outlook.walks) {
      if (walk.steps.size() < 2) continue;  // a single step is a move of its own
      world_.Restore(c.position);
      std::string letters;
      Outcome outcome = Outcome::Playing;
      for (const Move step : walk.steps) {
        ++states_;
        outcome = world_.Play(step);
        letters += LetterOf(step);
        if (outcome != Outcome::Playing) break;
      }
      if (outcome == Outcome::Completed) Found(c.trail, letters, world_.Seconds());
      const WorldState& w = world_.World();
      if (outcome == Outcome::Playing && w.playerX == walk.toX && w.playerY == walk.toY) {
        Keep(depth + walk.steps.size(), c.trail, letters, beam);
      }
    }
  }

  const SolveRequest& request_;
  const Judge& judge_;
  int judgeTrials_;
  SearchWorld world_;
  WallClock::time_point started_;
  Position root_;
  int startNeeded_ = 0;
  std::unordered_set<std::uint64_t> seen_;
  std::vector<std::vector<Candidate>> layers_;
  std::vector<Trail> trails_;
  std::optional<Plan> best_;
  int judged_ = 0;
  std::uint64_t states_ = 0;
  std::uint64_t round_ = 0;
};

}  // namespace

std::string CompressMoves(const std::string& letters) {
  std::string out;
  for (std::size_t i = 0; i < letters.size();) {
    std::size_t end = i + 1;
    while (end < letters.size() && letters[end] == letters[i]) ++end;
    if (!out.empty()) out += ' ';
    out += letters[i];
    if (end - i > 1) out += std::to_string(end - i);
    i = end;
  }
  return out;
}

std::string ExpandMoves(const std::string& moves) {
  std::string letters;
  for (std::size_t i = 0; i < moves.size();) {
    const char letter = moves[i++];
    if (letter == ' ') continue;
    if (!MoveFor(letter)) return {};
    std::size_t count = 0;
    for (; i < moves.size() && std::isdigit(static_cast<unsigned char>(moves[i])); ++i) {
      count = count * 10 + static_cast<std::size_t>(moves[i] - '0');
    }
    letters.append(count == 0 ? 1 : count, letter);
  }
  return letters;
}

SolveReport Solve(const SolveRequest& request, const Judge& judge, int judgeTrials) {
  return Search(request, judge, judgeTrials).Run();
}

}  // namespace quarzel::solve
