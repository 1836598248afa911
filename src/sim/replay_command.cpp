#include "sim/replay_command.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "headless/headless_run.h"
#include "headless/input_script.h"
#include "headless/state_block.h"
#include "headless/tape_replay.h"
#include "persist/settings.h"
#include "tape/tape_pack.h"
#include "tape/tape_reader.h"
#include "tape/tape_stats.h"
#include "world/regular_file.h"
#include "world/text_codec.h"

namespace quarzel::sim {
namespace {

constexpr int kBadTape = 2;
constexpr int kOutOfStep = 3;
constexpr int kOtherRules = 4;
constexpr int kNoSolution = 1;

// An empty pack means the one the tape names; no solutionLevel means a plain replay with the step
// check.
struct ReplayOptions {
  std::string tape;
  std::string pack;
  std::optional<int> solutionLevel;
};

Result<ReplayOptions> ParseReplayOptions(const std::vector<std::string>& args) {
  ReplayOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if ((a == "--replay" || a == "--solution") && i + 1 >= args.size()) return Failure{a + " needs a value"};
    if (a == "--replay") {
      o.tape = args[++i];
    } else if (a == "--solution") {
      const std::optional<double> level = headless::ParseNumber(args[++i]);
      if (!level || *level != std::floor(*level) || *level < 1 || *level > 32767) {
        return Failure{"--solution needs a level number"};
      }
      o.solutionLevel = static_cast<int>(*level);
    } else if (!a.empty() && a[0] == '-') {
      return Failure{"unknown option " + a + " with --replay"};
    } else if (o.pack.empty()) {
      o.pack = a;
    } else {
      return Failure{"only one PACK may be given"};
    }
  }
  return o;
}

// The data folder of the runner, found as the game's is beside its
// executable; none where the system does not tell where that lies.
std::filesystem::path RunnerDataFolder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || executable.empty()) return {};
  return DataFolderBeside(executable.parent_path());
}

// The pack given, else the tape's own, found as the game finds it.
Result<std::filesystem::path> PackFor(const ReplayOptions& o, const tape::Tape& tape) {
  if (o.pack.empty()) {
    std::error_code noCurrentFolder;
    return tape::FindTapePack(tape, std::filesystem::current_path(noCurrentFolder), RunnerDataFolder());
  }
  const std::filesystem::path given = PathFromUtf8(o.pack);
  if (!RegularFileInput(given).IsOpen()) return Failure{"cannot read the pack " + o.pack};
  return given;
}

int PrintSolution(const headless::SolutionWatch& watch, int level, const std::filesystem::path& pack, std::ostream& out,
                  std::ostream& err) {
  const Result<std::string> script = headless::SolutionScript(watch, level);
  if (!script) {
    err << "quarzel-sim: " << script.error() << '\n';
    return kNoSolution;
  }
  out << *script;
  if (!headless::CompletesLevel(*script, level, pack)) {
    err << "quarzel-sim: the script does not complete level " << level
        << " in the runner, whose timing differs from the window's\n";
    return kNoSolution;
  }
  err << "quarzel-sim: the script completes level " << level << " in the runner\n";
  return 0;
}

}  // namespace

int RunStats(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.size() < 2) {
    err << "quarzel-sim: --stats needs one or more tapes\n";
    return kBadTape;
  }
  tape::TapeStats stats;
  bool allCounted = true;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& file = arguments[i];
    const auto skip = [&](const std::string& why) {
      err << "quarzel-sim: " << PrintableText(file) << ": " << PrintableText(why) << "; not counted\n";
      allCounted = false;
    };
    Result<tape::Tape> tape = tape::ReadTapeFile(PathFromUtf8(file));
    if (!tape) {
      skip(tape.error());
      continue;
    }
    if (const Result<> rules = tape::CheckRules(*tape); !rules) {
      skip(rules.error());
      continue;
    }
    std::error_code noCurrentFolder;
    const Result<std::filesystem::path> pack =
        tape::FindTapePack(*tape, std::filesystem::current_path(noCurrentFolder), RunnerDataFolder());
    if (!pack) {
      skip(pack.error());
      continue;
    }
    if (tape::PackHash(*pack) != tape->packHash) {
      skip("not recorded on " + PathToUtf8(*pack));
      continue;
    }
    tape->start.packPath = PathToUtf8(*pack);
    tape::AddToStats(*tape, stats);
  }
  out << tape::StatsLines(stats);
  return allCounted ? 0 : kBadTape;
}

int RunReplay(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const Result<ReplayOptions> options = ParseReplayOptions(arguments);
  if (!options) {
    err << "quarzel-sim: " << options.error() << '\n';
    return kBadTape;
  }
  Result<tape::Tape> tape = tape::ReadTapeFile(PathFromUtf8(options->tape));
  if (!tape) {
    err << "quarzel-sim: " << PrintableText(options->tape) << ": " << tape.error() << '\n';
    return kBadTape;
  }
  if (const Result<> rules = tape::CheckRules(*tape); !rules) {
    err << "quarzel-sim: " << PrintableText(options->tape) << ": " << rules.error() << '\n';
    return kOtherRules;
  }
  const Result<std::filesystem::path> found = PackFor(*options, *tape);
  if (!found) {
    err << "quarzel-sim: " << PrintableText(found.error()) << '\n';
    return kBadTape;
  }
  const std::filesystem::path& pack = *found;
  if (tape::PackHash(pack) != tape->packHash) {
    err << "quarzel-sim: " << PrintableText(PathToUtf8(pack)) << " is not the pack the tape was recorded on\n";
    return kOutOfStep;
  }
  // The game reads its levels from the pack found.
  tape->start.packPath = PathToUtf8(pack);

  std::ostream nowhere(nullptr);
  headless::TapeReplay replay(*tape, options->solutionLevel ? nowhere : out, options->solutionLevel);
  replay.Play();

  if (options->solutionLevel) return PrintSolution(replay.Watch(), *options->solutionLevel, pack, out, err);
  headless::PrintStateBlock(replay.PlayedGame(), "end", out);
  const tape::TapePlayer& player = replay.Player();
  // Where the game began: a score is proven from a start of score 0.
  const tape::GameSnapshot& start = tape->start;
  out << "start level " << start.levelNumber << " score " << start.score << " lives " << start.lives << '\n';
  const tape::GameResult r = player.Result();
  char time[32];
  std::snprintf(time, sizeof time, "%.3f", static_cast<double>(player.NowMs() - player.StartMs()) / 1000.0);
  out << "replay level " << r.level << " score " << r.score << " lives " << r.lives << " steps " << player.StepsPlayed()
      << " time " << time << ' ' << (player.InStep() ? "in-step" : "diverged") << '\n';
  if (!player.InStep()) {
    err << "quarzel-sim: the game went out of step with the tape at " << time << " s, step " << player.StepsPlayed()
        << '\n';
    return kOutOfStep;
  }
  // A level's record, proven: from the attempt's start to the exit.
  if (tape->kind == tape::TapeKind::Record) out << "record level " << start.levelNumber << " time " << time << '\n';
  return 0;
}

}  // namespace quarzel::sim
