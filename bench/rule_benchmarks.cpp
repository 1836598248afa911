// Costs of the periodic tasks on the 200 x 200 stress level, each beside the
// floor that no task over the whole level can go below: one read pass over
// the level's cells, measured in the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <type_traits>
#include <vector>

#include "app/level_loading.h"
#include "app/main_loop.h"
#include "bench_support.h"
#include "desktop/sprite_canvas.h"
#include "render/animation.h"
#include "render/cell_drawing.h"
#include "rules/enemies.h"
#include "rules/exits.h"
#include "rules/explosions.h"
#include "rules/gravity.h"
#include "rules/walls_arrows.h"

namespace quarzel::bench {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Game time the stress level runs before its state is taken, so that
// objects are falling and enemies moving when a task is measured.
constexpr double kWarmUpSeconds = 0.35;
constexpr int kPassesPerSecond = 1000;  // the virtual clock's step is 1 ms

desktop::SpriteCanvas MakeSpriteCanvas() {
  return desktop::SpriteCanvas(desktop::LoadSpriteStrips(AssetsFolder()), [](const QRegion&) {});
}

// The floor: one read pass over the level, the sum of every cell's code, in
// the order most tasks scan (columns outer). Kept out of line so that the
// calibration and the benchmark run the very same loop.
[[gnu::noinline]] long long ScanLevel(const WorldState& w) {
  long long sum = 0;
  for (int x = 1; x <= w.levelWidth; ++x) {
    for (int y = 1; y <= w.levelHeight; ++y) sum += Code(w.grid(x, y));
  }
  return sum;
}

[[gnu::noinline]] void Visit(int x, int y) {
  benchmark::DoNotOptimize(x);
  benchmark::DoNotOptimize(y);
}

// The cheapest scan a rule can make: every cell tested for one kind, with a
// call where it is found, here a kind the stress level does not hold.
[[gnu::noinline]] void ScanLevelForKind(const WorldState& w, TileKind kind) {
  for (int x = 1; x <= w.levelWidth; ++x) {
    for (int y = 1; y <= w.levelHeight; ++y) {
      if (w.grid(x, y) == kind) Visit(x, y);
    }
  }
}

double Seconds(SteadyClock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Median seconds of one ScanLevel on the stress level.
double BaselineSeconds() {
  static const double seconds = [] {
    CountingCanvas canvas;
    BenchGame b(canvas);
    b.LoadStress();
    constexpr int kBatches = 31;
    constexpr int kCallsPerBatch = 200;
    // The first calls run on a cold cache and a processor not yet up to
    // speed, and measured so the scan took up to twice its time.
    for (int i = 0; i < 10 * kCallsPerBatch; ++i) {
      long long sum = ScanLevel(b.game.world);
      benchmark::DoNotOptimize(sum);
    }
    std::vector<double> perCall;
    for (int batch = 0; batch < kBatches; ++batch) {
      const auto start = SteadyClock::now();
      for (int i = 0; i < kCallsPerBatch; ++i) {
        long long sum = ScanLevel(b.game.world);
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
      }
      perCall.push_back(Seconds(SteadyClock::now() - start) / kCallsPerBatch);
    }
    std::nth_element(perCall.begin(), perCall.begin() + kBatches / 2, perCall.end());
    return perCall[kBatches / 2];
  }();
  return seconds;
}

// x_scan: the figure as a multiple of the baseline scan.
void ReportRatio(benchmark::State& state, double secondsPerCall) {
  state.counters["x_scan"] = secondsPerCall / BaselineSeconds();
}

// Runs the stress level for `seconds` of game time with every task at its
// period, as the main loop does.
void Play(BenchGame& b, double seconds) {
  const std::int64_t passes = static_cast<std::int64_t>(seconds * kPassesPerSecond);
  for (std::int64_t i = 0; i < passes; ++i) {
    RunPass(b.game);
    ++b.clock.pass;
  }
}

// Times the whole loop of the benchmark, `work` once in each iteration, and
// reports the mean call against the baseline scan.
template <typename Work>
void MeasureLoop(benchmark::State& state, Work work) {
  const auto start = SteadyClock::now();
  for (auto _ : state) work();
  ReportRatio(state, Seconds(SteadyClock::now() - start) / static_cast<double>(state.iterations()));
}

// Times `work` alone in each iteration; `prepare` puts the level back first.
template <typename Prepare, typename Work>
double MeasureEach(benchmark::State& state, Prepare prepare, Work work) {
  double total = 0;
  for (auto _ : state) {
    prepare();
    const auto start = SteadyClock::now();
    work();
    const double s = Seconds(SteadyClock::now() - start);
    state.SetIterationTime(s);
    total += s;
  }
  const double perCall = total / static_cast<double>(state.iterations());
  ReportRatio(state, perCall);
  return perCall;
}

// A rule task on the busy stress level, the level put back before each call.
template <typename Task>
void BenchRuleTask(benchmark::State& state, Task task) {
  CountingCanvas canvas;
  BenchGame b(canvas);
  b.LoadStress();
  Play(b, kWarmUpSeconds);
  const GameSnapshot busy = b.Snapshot();
  long long drawsBefore = 0;
  MeasureEach(
      state,
      [&] {
        b.Restore(busy);
        drawsBefore = canvas.draws;
      },
      [&] { task(b.game); });
  // How busy one call is: the cells it redrew.
  state.counters["draws"] = static_cast<double>(canvas.draws - drawsBefore);
}

void BM_BaselineScan(benchmark::State& state) {
  CountingCanvas canvas;
  BenchGame b(canvas);
  b.LoadStress();
  MeasureLoop(state, [&] {
    long long sum = ScanLevel(b.game.world);
    benchmark::DoNotOptimize(sum);
    benchmark::ClobberMemory();
  });
}
BENCHMARK(BM_BaselineScan);

void BM_KindScan(benchmark::State& state) {
  CountingCanvas canvas;
  BenchGame b(canvas);
  b.LoadStress();
  MeasureLoop(state, [&] {
    ScanLevelForKind(b.game.world, TileKind::ExitOpen);
    benchmark::ClobberMemory();
  });
}
BENCHMARK(BM_KindScan);

void BM_ApplyGravity(benchmark::State& state) {
  BenchRuleTask(state, ApplyGravity);
}
BENCHMARK(BM_ApplyGravity)->UseManualTime();

void BM_MoveEnemies(benchmark::State& state) {
  BenchRuleTask(state, MoveEnemies);
}
BENCHMARK(BM_MoveEnemies)->UseManualTime();

void BM_MoveArrowsGrowWalls(benchmark::State& state) {
  BenchRuleTask(state, [](Game& game) {
    MoveArrows(game);
    GrowWalls(game);
  });
}
BENCHMARK(BM_MoveArrowsGrowWalls)->UseManualTime();

// The contact test with no enemy next to the player, the usual case: it
// changes nothing, so the level need not be put back between calls.
void BM_CheckEnemyContact(benchmark::State& state) {
  CountingCanvas canvas;
  BenchGame b(canvas);
  b.LoadStress();
  Play(b, kWarmUpSeconds);
  const long long drawsBefore = canvas.draws;
  MeasureLoop(state, [&] {
    CheckEnemyContact(b.game);
    benchmark::ClobberMemory();
  });
  if (canvas.draws != drawsBefore) state.SkipWithError("an enemy touched the player");
}
BENCHMARK(BM_CheckEnemyContact);

void BM_OpenExits(benchmark::State& state) {
  BenchRuleTask(state, OpenExits);
}
BENCHMARK(BM_OpenExits)->UseManualTime();

// The explosion task between blasts: the usual case, 100 calls a second.
void BM_AnimateExplosionsIdle(benchmark::State& state) {
  CountingCanvas canvas;
  BenchGame b(canvas);
  b.LoadStress();
  b.game.world.Anim(TileKind::Explosion).frame =
      static_cast<std::int16_t>(b.game.world.Anim(TileKind::Explosion).frameCount - 1);
  MeasureLoop(state, [&] {
    AnimateExplosions(b.game);
    benchmark::ClobberMemory();
  });
}
BENCHMARK(BM_AnimateExplosionsIdle);

// Every crawler of the level blown up at once, the animation at its start.
void BM_AnimateExplosionsRunning(benchmark::State& state) {
  desktop::SpriteCanvas canvas = MakeSpriteCanvas();
  BenchGame b(canvas);
  b.LoadStress();
  WorldState& w = b.game.world;
  for (int x = 1; x <= w.levelWidth; ++x) {
    for (int y = 1; y <= w.levelHeight; ++y) {
      if (w.grid(x, y) == TileKind::Crawler) ExplodeToEmpty(b.game, x, y);
    }
  }
  long long debris = 0;
  for (int x = 1; x <= w.levelWidth; ++x) {
    for (int y = 1; y <= w.levelHeight; ++y) debris += w.grid(x, y) == TileKind::Explosion;
  }
  MeasureEach(
      state, [&] { w.Anim(TileKind::Explosion).frame = 0; }, [&] { AnimateExplosions(b.game); });
  state.counters["debris"] = static_cast<double>(debris);
}
BENCHMARK(BM_AnimateExplosionsRunning)->UseManualTime();

void BM_AdvanceAnimations(benchmark::State& state) {
  desktop::SpriteCanvas canvas = MakeSpriteCanvas();
  BenchGame b(canvas);
  b.LoadStress();
  Play(b, kWarmUpSeconds);
  MeasureLoop(state, [&] { AdvanceAnimations(b.game); });
}
BENCHMARK(BM_AdvanceAnimations);

void BM_RedrawAll(benchmark::State& state) {
  desktop::SpriteCanvas canvas = MakeSpriteCanvas();
  BenchGame b(canvas);
  b.LoadStress();
  MeasureLoop(state, [&] { RedrawAll(b.game); });
}
BENCHMARK(BM_RedrawAll)->Unit(benchmark::kMillisecond);

void BM_LoadLevel(benchmark::State& state) {
  desktop::SpriteCanvas canvas = MakeSpriteCanvas();
  BenchGame b(canvas);
  b.LoadStress();
  MeasureLoop(state, [&] { LoadLevel(b.game, 1, b.game.world.packPath); });
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond);

// Scroll steps of 48 pixels across the middle of the stress level, thirty to
// the right, then thirty back: sprites is the cells each step copies into the
// pixels the canvas keeps.
void BM_ScrollStep(benchmark::State& state) {
  desktop::SpriteCanvas canvas = MakeSpriteCanvas();
  BenchGame b(canvas);
  b.LoadStress();
  PlayfieldView view = b.game.view;
  view.left = -2400;
  view.top = -2400;
  canvas.Follow(view);
  constexpr int kStepsOneWay = 30;
  int direction = -1;
  int taken = 0;
  const long long before = canvas.SpritesCopied();
  const auto start = SteadyClock::now();
  for (auto _ : state) {
    view.left += direction * 2 * kCellSize;
    canvas.Follow(view);
    if (++taken == kStepsOneWay) {
      taken = 0;
      direction = -direction;
    }
  }
  const auto steps = static_cast<double>(state.iterations());
  ReportRatio(state, Seconds(SteadyClock::now() - start) / steps);
  state.counters["sprites"] = static_cast<double>(canvas.SpritesCopied() - before) / steps;
}
BENCHMARK(BM_ScrollStep);

// One second of game time on the stress level, the player walking right:
// 1000 passes of the main loop, every task at its period. core_pct is the
// share of one core that keeping up with real time takes.
template <typename MakeCanvas>
void BenchGameSecond(benchmark::State& state, MakeCanvas makeCanvas) {
  auto canvas = makeCanvas();
  BenchGame b(canvas);
  b.LoadStress();
  b.keys.down[static_cast<std::size_t>(Key::Right)] = true;
  const GameSnapshot loaded = b.Snapshot();
  long long drawsBefore = 0;
  const double perSecond = MeasureEach(
      state,
      [&] {
        b.Restore(loaded);
        b.clock.pass = 0;
        b.random = headless::MersenneRandom(1);
        if constexpr (std::is_same_v<decltype(canvas), CountingCanvas>) drawsBefore = canvas.draws;
      },
      [&] { Play(b, 1.0); });
  state.counters["core_pct"] = 100.0 * perSecond;
  if constexpr (std::is_same_v<decltype(canvas), CountingCanvas>) {
    state.counters["draws"] = static_cast<double>(canvas.draws - drawsBefore);
  }
}

void BM_GameSecond_Null(benchmark::State& state) {
  BenchGameSecond(state, [] { return CountingCanvas(); });
}
BENCHMARK(BM_GameSecond_Null)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GameSecond_Sprites(benchmark::State& state) {
  BenchGameSecond(state, MakeSpriteCanvas);
}
BENCHMARK(BM_GameSecond_Sprites)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarzel::bench

BENCHMARK_MAIN();
