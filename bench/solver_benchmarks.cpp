// The solver's speed: positions searched per second, each one a restore of
// a saved position, one keyboard period of play and the position's key, as
// the search does for every move it tries.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "persist/scratch_folder.h"
#include "solve/level_outlook.h"
#include "solve/search_world.h"
#include "stress_level.h"
#include "world/text_codec.h"

namespace quarzel::bench {
namespace {

void SearchFrom(benchmark::State& state, const std::string& pack, int level) {
  solve::SearchWorld world(pack, level, 1);
  if (!world.HasLevel()) {
    state.SkipWithError("no such level");
    return;
  }
  // A little way into the level, where things have begun to move.
  for (int i = 0; i < 10; ++i) world.Play(solve::Move::Wait);
  solve::Position start;
  world.Save(start);
  std::size_t next = 0;
  for (auto _ : state) {
    world.Restore(start);
    benchmark::DoNotOptimize(world.Play(solve::kMoves[next]));
    benchmark::DoNotOptimize(world.Key());
    next = (next + 1) % solve::kMoves.size();
  }
  state.SetItemsProcessed(state.iterations());
}

// A 40 x 22 cave of the shipped packs: boulders, crystals, crawlers.
void BM_SolverStatesCave40x22(benchmark::State& state) {
  SearchFrom(state, std::string(QUARZEL_BENCH_ASSETS) + "/Caves.quarzel", 1);
}
BENCHMARK(BM_SolverStatesCave40x22);

// The judging of one position where crystals must be made: default level 10
// asks for 24 and has none lying, so every position is judged by the routes
// of its boulders to the butterflies as well, walks included.
void BM_SolverJudgingWithDropRoutes(benchmark::State& state) {
  solve::SearchWorld world(std::string(QUARZEL_BENCH_ASSETS) + "/Quarzel.quarzel", 10, 1);
  if (!world.HasLevel()) {
    state.SkipWithError("no such level");
    return;
  }
  const int needed = world.World().crystalsNeeded;
  for (auto _ : state) benchmark::DoNotOptimize(solve::Assess(world.World(), needed, true));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SolverJudgingWithDropRoutes);

void BM_SolverStatesStressLevel(benchmark::State& state) {
  const Result<ScratchFolder> folder = ScratchFolder::Make();
  if (!folder || !WriteStressPack(folder->Path() / "stress.quarzel")) {
    state.SkipWithError("cannot write the stress pack");
    return;
  }
  SearchFrom(state, PathToUtf8(folder->Path() / "stress.quarzel"), 1);
}
BENCHMARK(BM_SolverStatesStressLevel);

}  // namespace
}  // namespace quarzel::bench

BENCHMARK_MAIN();
