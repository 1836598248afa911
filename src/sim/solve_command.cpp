#include "sim/solve_command.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>

#include "headless/headless_run.h"
#include "headless/input_script.h"
#include "headless/move_script.h"
#include "persist/settings.h"
#include "solve/solver.h"
#include "world/regular_file.h"
#include "world/text_codec.h"

namespace quarzel::sim {
namespace {

constexpr int kNotFound = 1;
constexpr int kUsageError = 2;
// How late after the start a player may begin; a plan should hold for each.
constexpr std::array<int, 4> kStartDelaysMs = {0, 20, 50, 80};

struct SolveOptions {
  std::string pack;
  int level = 1;
  double seconds = 60;
  std::uint32_t seed = 1;
  int seeds = 32;
  std::string from;  // moves played before the search begins
};

Result<SolveOptions> ParseSolveOptions(const std::vector<std::string>& args) {
  SolveOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--solve") continue;
    if (a == "--from") {
      if (i + 1 >= args.size()) return Failure{a + " needs a value"};
      o.from = args[++i];
      if (const Result<std::string> script = headless::MovesToKeyScript(o.from); !script) {
        return Failure{"--from: " + script.error()};
      }
      continue;
    }
    if (a == "--level" || a == "--seconds" || a == "--seed" || a == "--seeds") {
      if (i + 1 >= args.size()) return Failure{a + " needs a value"};
      const std::optional<double> n = headless::ParseNumber(args[++i]);
      const bool whole = n && *n == std::floor(*n);
      if (a == "--level") {
        if (!whole || *n < 1 || *n > 32767) return Failure{"--level needs a level number"};
        o.level = static_cast<int>(*n);
      } else if (a == "--seconds") {
        if (!n || *n <= 0 || *n > 1e6) return Failure{"--seconds needs a number of seconds"};
        o.seconds = *n;
      } else if (a == "--seed") {
        if (!whole || *n < 0 || *n > 4294967295.0) return Failure{"--seed needs a whole number from 0 to 4294967295"};
        o.seed = static_cast<std::uint32_t>(*n);
      } else {
        if (!whole || *n < 0 || *n > 10000) return Failure{"--seeds needs a number of seeds from 0 to 10000"};
        o.seeds = static_cast<int>(*n);
      }
    } else if (!a.empty() && a[0] == '-') {
      return Failure{"unknown option " + a + " with --solve"};
    } else if (o.pack.empty()) {
      o.pack = a;
    } else {
      return Failure{"only one PACK may be given"};
    }
  }
  if (o.pack.empty()) return Failure{"no PACK given"};
  return o;
}

// The key script with every event `delayMs` later.
std::string Delayed(const std::string& script, int delayMs) {
  std::istringstream in(script);
  std::string out, line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') {
      out += line + '\n';
      continue;
    }
    const std::size_t space = line.find(' ');
    // Times are whole milliseconds: the shifted one is exact.
    const long long ms = std::llround(std::stod(line.substr(0, space)) * 1000.0) + delayMs;
    char time[32];
    std::snprintf(time, sizeof time, "%lld.%03lld", ms / 1000, ms % 1000);
    out += time + line.substr(space) + '\n';
  }
  return out;
}

// Plays key scripts in the headless game (headless::PlayLevel), as
// quarzel-sim --keys does.
class RunnerCheck {
 public:
  explicit RunnerCheck(const SolveOptions& options) : options_(options) {}

  // Whether the script completes the level, played with `seed` and begun
  // `delayMs` late.
  bool Completes(const std::string& script, std::uint32_t seed, int delayMs) const {
    std::istringstream in(Delayed(script, delayMs));
    Result<std::vector<headless::ScriptEvent>> events = headless::ParseInputScript(in);
    if (!events) return false;
    const Result<bool> completed =
        headless::PlayLevel(PathFromUtf8(options_.pack), {options_.level, seed, 0, std::nullopt, std::move(*events)});
    return completed && *completed;
  }

  // Of the seeds 1..K and the start delays, how many the plan survives.
  int Survivals(const std::string& moves) const {
    const Result<std::string> script = headless::MovesToKeyScript(moves);
    if (!script) return 0;
    int survived = 0;
    for (int seed = 1; seed <= options_.seeds; ++seed) {
      for (const int delay : kStartDelaysMs) survived += Completes(*script, static_cast<std::uint32_t>(seed), delay);
    }
    return survived;
  }

  int Trials() const { return options_.seeds * static_cast<int>(kStartDelaysMs.size()); }

 private:
  const SolveOptions& options_;
};

}  // namespace

int RunSolve(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  Result<SolveOptions> options = ParseSolveOptions(arguments);
  if (!options) {
    err << "quarzel-sim: " << options.error() << '\n';
    return kUsageError;
  }
  options->pack = PackPathFromArguments({options->pack});
  if (const RegularFileInput pack(PathFromUtf8(options->pack)); !pack.IsOpen()) {
    err << "quarzel-sim: cannot read the pack " << options->pack << ": " << pack.Reason() << '\n';
    return kUsageError;
  }
  const RunnerCheck check(*options);
  const solve::Judge judge = [&](const std::string& moves) { return check.Survivals(moves); };
  const solve::SolveReport report =
      solve::Solve({options->pack, options->level, options->seed, options->seconds, solve::ExpandMoves(options->from)},
                   options->seeds > 0 ? judge : solve::Judge{}, check.Trials());
  if (!report.levelExists) {
    err << "quarzel-sim: the pack has no level " << options->level << '\n';
    return kUsageError;
  }
  if (!report.openingSurvived) {
    err << "quarzel-sim: the moves given with --from end the level or the player's life\n";
    return kUsageError;
  }
  char summary[200];
  if (!report.plan) {
    std::snprintf(summary, sizeof summary, "no solution: %llu states searched, %.1f s\n",
                  static_cast<unsigned long long>(report.states), report.wallSeconds);
    err << summary;
    return kNotFound;
  }
  const Result<std::string> script = headless::MovesToKeyScript(report.plan->moves);
  if (!script || !check.Completes(*script, options->seed, 0)) {
    err << "quarzel-sim: the plan found does not complete the level in the runner: " << report.plan->moves << '\n';
    return kNotFound;
  }
  out << *script;
  std::snprintf(summary, sizeof summary, "solution: %.1f s of play, %llu states searched, %.1f s",
                report.plan->gameSeconds, static_cast<unsigned long long>(report.states), report.wallSeconds);
  err << summary;
  if (options->seeds > 0) {
    err << ", completes " << report.plan->survives << " of " << check.Trials() << " seeds 1-" << options->seeds
        << " and start delays";
  }
  err << '\n';
  return 0;
}

}  // namespace quarzel::sim
