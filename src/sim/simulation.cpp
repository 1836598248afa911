#include "sim/simulation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/game.h"
#include "app/level_loading.h"
#include "app/main_loop.h"
#include "app/menu_commands.h"
#include "app/progression.h"
#include "check/pack_checker.h"
#include "persist/hiscores.h"
#include "persist/scratch_folder.h"
#include "persist/settings.h"
#include "render/viewport.h"
#include "sim/input_script.h"
#include "sim/move_script.h"
#include "sim/replay_command.h"
#include "sim/sim_ports.h"
#include "sim/solve_command.h"
#include "sim/state_block.h"
#include "world/regular_file.h"
#include "world/text_codec.h"

namespace quarzel::sim {
namespace {

constexpr char kUsage[] =
    "usage: quarzel-sim [OPTIONS] PACK   plays PACK without a window and prints what happens\n"
    "       quarzel-sim --check PACK     reports what would make a level misbehave\n"
    "       quarzel-sim --moves MOVES    prints a key script for moves such as \"R3 D2 . L\"\n"
    "       quarzel-sim --replay TAPE [PACK]   plays a tape and checks that the game stays in step\n"
    "       quarzel-sim --replay TAPE --solution LEVEL [PACK]   prints the key script that completed LEVEL\n"
    "       quarzel-sim --solve [--level N] [--seconds T] [--seed S] [--seeds K] [--from MOVES] PACK\n"
    "                                    searches for a key script that completes level N\n"
    "       quarzel-sim --help           shows the options, the key script and the output";

constexpr char kHelp[] =
    "\n"
    "The runner starts a new game on PACK as at program start (a relative PACK\n"
    "is taken from the current folder) and runs on a virtual clock: 0 at the\n"
    "first pass of the main loop, one millisecond more at every pass.\n"
    "\n"
    "Options:\n"
    "  --level N        then loads level N, as the level chooser's OK does\n"
    "  --seconds T      virtual seconds to run (default 10)\n"
    "  --keys FILE      the key script below; - reads it from standard input\n"
    "  --seed S         seeds the amoeba's random source (default 1)\n"
    "  --name TEXT      what the name box answers when a result enters the table\n"
    "  --dump-at LIST   comma-separated times at which to print a state block too\n"
    "  --hiscores DIR   keeps the hiscore tables in DIR, each named as beside its\n"
    "                   pack (PACK.hs); without it they go to a scratch folder\n"
    "                   that is removed at exit\n"
    "\n"
    "Key script: one event per line, TIME VERB ARGUMENT, TIME in seconds from the\n"
    "start. An event applies at the first pass at or after its time, before that\n"
    "pass's tasks, in file order. Blank lines and lines beginning with # are\n"
    "ignored.\n"
    "  press KEY        the key goes down and stays down\n"
    "  release KEY      the key goes up\n"
    "  tap KEY          down and up at once: the next keyboard poll sees it once\n"
    "  menu COMMAND     runs a menu command\n"
    "Keys: Left Right Up Down Space.\n"
    "Commands: new pause sound next prev restart solution hiscores.\n"
    "Example:\n"
    "# dig right for half a second, stop, then read the hint\n"
    "0     press Right\n"
    "0.5   release Right\n"
    "0.6   tap Space\n"
    "1     menu solution\n"
    "\n"
    "Output, while it runs, one line per event:\n"
    "  sound TIME NAME       a sound requested, TIME with three decimals\n"
    "  message TITLE: TEXT   the message box (a line break printed as \\n)\n"
    "  ask TITLE             the name box, answered with --name\n"
    "  hiscores              the hiscore table, then its five NAME<TAB>SCORE rows\n"
    "Texts (titles, messages, names, the caption, paths) are printed as UTF-8\n"
    "with every control character escaped, as \\x1b or \\u009b (a CR LF as \\n),\n"
    "so that no pack or tape can drive the terminal;\n"
    "then a state block at each --dump-at time, headed \"at T\", and at the end,\n"
    "headed \"at end\":\n"
    "  level N, state S (0 playing, 1 halted, 2 no level, 3 dead), score N,\n"
    "  lives N, crystals N (still needed), exit opened|closed, player X Y,\n"
    "  caption TEXT, status LINE (the status bar's line), view LEFT TOP,\n"
    "  grid W H and then H rows of W cells in the level letters, with E an open\n"
    "  exit, & debris, M an active magic wall and ? a pass marker.\n"
    "\n"
    "Exit status: 0 after a run; 2 for a usage error, an unreadable PACK or a bad\n"
    "key script line, with a message naming it.\n"
    "\n"
    "--replay plays a tape of the game (docs/tapes.md) at full speed on PACK, by\n"
    "default the pack the tape names, found as the game finds it: a relative path\n"
    "in the current folder, then in the data folder (the runner's own, or\n"
    "share/quarzel beside an installed one), an absolute one where it lies or by\n"
    "its name in those folders, one with the tape's bytes first. It reads and\n"
    "checks the whole tape before it plays any of it, then prints the same lines,\n"
    "  start level N score N lives N      where the tape's game began\n"
    "  replay level N score N lives N steps N time T in-step|diverged\n"
    "Exit status 0 when it played to its end in step, 2 for a tape that cannot be\n"
    "read or is refused (the message says what is wrong) or a pack that cannot be\n"
    "found (the message says where it looked), 3 for another pack than the\n"
    "tape's or a game that went out of step, 4 for a tape recorded with other\n"
    "rules than this build's (its rules version, which every change to what the\n"
    "game does raises, differs).\n"
    "\n"
    "--solve searches for a key script that completes level N (default 1) with\n"
    "seed S (default 1), for at most T seconds of real time (default 60), and\n"
    "prints it as --moves would, after playing it in the runner. It prefers\n"
    "plans that also complete the level with seeds 1..K (default 32; 0 judges\n"
    "none) and when begun 0, 20, 50 or 80 ms late. Standard error gets one line:\n"
    "the plan's length in seconds of play, the positions searched, the time\n"
    "taken and how many seeds and delays it survives. Exit status 0 when found,\n"
    "1 when the time ran out first (which proves nothing), 2 for a usage error.\n"
    "--from MOVES plays those moves first and searches on from where they leave\n"
    "the level; the plan printed begins with them.\n";

struct Options {
  std::string pack;
  std::optional<int> level;
  double seconds = 10;
  std::string keysFile;
  std::uint32_t seed = 1;
  std::string name;
  std::string hiscores;                                // the folder of the hiscore tables; empty: a scratch folder
  std::vector<std::pair<double, std::string>> dumpAt;  // time and its text for the heading
};

// Parses the options; a usage error fails with the reason.
Result<Options> ParseOptions(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (a == "--level" || a == "--seconds" || a == "--keys" || a == "--seed" || a == "--name" || a == "--dump-at" ||
        a == "--hiscores") {
      const std::optional<std::string> v = value();
      if (!v) {
        return Failure{a + " needs a value"};
      }
      const std::optional<double> number = ParseNumber(*v);
      if (a == "--level") {
        if (!number || *number != std::floor(*number) || std::abs(*number) > 32767) {
          return Failure{"--level needs a whole number"};
        }
        o.level = static_cast<int>(*number);
      } else if (a == "--seconds") {
        if (!number || *number < 0 || *number > 1e7) {
          return Failure{"--seconds needs a number of seconds"};
        }
        o.seconds = *number;
      } else if (a == "--seed") {
        if (!number || *number < 0 || *number > 4294967295.0 || *number != std::floor(*number)) {
          return Failure{"--seed needs a whole number from 0 to 4294967295"};
        }
        o.seed = static_cast<std::uint32_t>(*number);
      } else if (a == "--keys") {
        o.keysFile = *v;
      } else if (a == "--name") {
        o.name = *v;
      } else if (a == "--hiscores") {
        o.hiscores = *v;
      } else {
        std::stringstream list(*v);
        std::string item;
        while (std::getline(list, item, ',')) {
          const std::optional<double> t = ParseNumber(item);
          if (!t || *t < 0) {
            return Failure{"--dump-at needs comma-separated times, not '" + item + "'"};
          }
          o.dumpAt.emplace_back(*t, item);
        }
      }
    } else if (!a.empty() && a[0] == '-' && a.size() > 1 && o.pack.empty()) {
      return Failure{"unknown option " + a};
    } else if (o.pack.empty()) {
      o.pack = a;
    } else {
      return Failure{"only one PACK may be given"};
    }
  }
  if (o.pack.empty()) {
    return Failure{"no PACK given"};
  }
  return o;
}

// The first pass from `from` on whose clock reading reaches `time`.
std::int64_t FirstPassAt(double time, std::int64_t from) {
  // Far beyond any run; the run ends first.
  constexpr double kFar = 1e15;
  const double estimate = std::ceil((time - VirtualClock::kStart) * 1000.0);
  if (!(estimate < kFar)) return std::max(from, static_cast<std::int64_t>(kFar));
  auto pass = std::max(from, static_cast<std::int64_t>(estimate) - 1);
  while (pass > from && VirtualClock::Reading(pass - 1) >= time) --pass;
  while (VirtualClock::Reading(pass) < time) ++pass;
  return pass;
}

// A task that does not fall due alone (a finished explosion animation) still
// renews its stamp whenever it is due, and NextDueTime leaves it out. Renews
// the stamps of such tasks as the passes after `pass` and before `next` would
// have, so that, say, the next blast's animation keeps its steps in time.
void CatchUpIdleTasks(Game& game, std::int64_t pass, std::int64_t next) {
  for (const PeriodicTask& task : kPeriodicTasks) {
    if (task.stamping != TaskStamping::AfterTheWork || FallsDueAlone(game, task)) continue;
    double& stamp = game.stamps[task.task];
    for (std::int64_t due = FirstPassAt(stamp + task.period, pass + 1); due < next;
         due = FirstPassAt(stamp + task.period, due + 1)) {
      stamp = VirtualClock::Reading(due);
    }
  }
}

void Apply(Game& game, ScriptedKeys& keys, const ScriptEvent& e) {
  switch (e.verb) {
    case Verb::Press: keys.Press(e.key); break;
    case Verb::Release: keys.Release(e.key); break;
    case Verb::Tap: keys.Tap(e.key); break;
    case Verb::Menu: RunMenuCommand(game, e.command); break;
  }
}

int Refuse(std::ostream& err, const std::string& reason) {
  err << "quarzel-sim: " << reason << '\n';
  return 2;
}

// The events of the key script FILE, "-" for standard input; none without one.
Result<std::vector<ScriptEvent>> ReadKeyScript(const std::string& keysFile) {
  if (keysFile.empty()) return std::vector<ScriptEvent>{};
  std::optional<RegularFileInput> file;
  if (keysFile != "-") {
    file.emplace(PathFromUtf8(keysFile));
    if (!file->IsOpen()) return Failure{"cannot read the input script " + keysFile + ": " + file->Reason()};
  }
  return ParseInputScript(file ? static_cast<std::istream&>(*file) : std::cin);
}

Result<> CheckPackReadable(const std::string& packPath) {
  if (const RegularFileInput pack(PathFromUtf8(packPath)); !pack.IsOpen()) {
    return Failure{"cannot read the pack " + packPath + ": " + pack.Reason()};
  }
  return Done();
}

Result<std::filesystem::path> CurrentFolder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  if (error) return Failure{"cannot read the current folder: " + error.message()};
  return folder;
}

// The ports of a run: the virtual clock, the scripted keys, and output lines
// for the sounds and the dialogs.
struct RunnerPorts {
  RunnerPorts(std::ostream& out, const Options& options)
      : sound(out, clock), ui(out, options.name), random(options.seed) {}

  Ports ForGame() { return Ports{canvas, sound, ui, ui, keys, clock, random, hiscores}; }

  VirtualClock clock;
  ScriptedKeys keys;
  NullCanvas canvas;
  LoggingSound sound;
  CommandLineUi ui;
  MersenneRandom random;
  HiscoreFiles hiscores;
};

// Keeps the hiscore tables in `folder`, made if need be, or without one in
// a scratch folder, which the run removes when it ends: a run leaves no
// table behind unless it is told where to keep them.
Result<std::optional<ScratchFolder>> KeepHiscoresIn(const std::string& folder, GameFolders& folders) {
  if (folder.empty()) {
    Result<ScratchFolder> made = ScratchFolder::Make();
    if (!made) return Failure{"no folder for the hiscore tables: " + made.error()};
    folders.hiscores = made->Path();
    return std::optional<ScratchFolder>(std::move(*made));
  }
  folders.hiscores = PathFromUtf8(folder);
  std::error_code error;
  std::filesystem::create_directories(folders.hiscores, error);
  if (error) return Failure{"no folder for the hiscore tables: " + folder + ": " + error.message()};
  return std::optional<ScratchFolder>();
}

// The key script's events and the state blocks asked for, each taken in
// time order as the passes reach it.
class Timeline {
 public:
  Timeline(std::vector<ScriptEvent> events, std::vector<std::pair<double, std::string>> dumps)
      : events_(std::move(events)), dumps_(std::move(dumps)) {
    std::stable_sort(dumps_.begin(), dumps_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  }

  void ApplyEventsDue(Game& game, ScriptedKeys& keys, double now) {
    while (nextEvent_ < events_.size() && now >= VirtualClock::kStart + events_[nextEvent_].time)
      Apply(game, keys, events_[nextEvent_++]);
  }

  void PrintStateBlocksDue(const Game& game, double now, std::ostream& out) {
    while (nextDump_ < dumps_.size() && now >= VirtualClock::kStart + dumps_[nextDump_].first) {
      PrintStateBlock(game, dumps_[nextDump_++].second, out);
    }
  }

  // The first pass after `pass`, and no later than `limit`, at which an
  // event or a state block is due.
  std::int64_t NextPassDue(std::int64_t pass, std::int64_t limit) const {
    if (nextEvent_ < events_.size())
      limit = std::min(limit, FirstPassAt(VirtualClock::kStart + events_[nextEvent_].time, pass + 1));
    if (nextDump_ < dumps_.size())
      limit = std::min(limit, FirstPassAt(VirtualClock::kStart + dumps_[nextDump_].first, pass + 1));
    return limit;
  }

 private:
  std::vector<ScriptEvent> events_;
  std::vector<std::pair<double, std::string>> dumps_;
  std::size_t nextEvent_ = 0;
  std::size_t nextDump_ = 0;
};

// A pass with no task due, no key to see and the view at rest changes
// nothing.
bool PassesAreQuiet(const Game& game, const ScriptedKeys& keys) {
  return !keys.AnyActive() && ScrolledView(game) == game.view;
}

// The next pass after the quiet `pass` that has an event, a state block or a
// task due; the idle tasks' stamps renewed as the passes skipped would have.
std::int64_t SkipQuietPasses(Game& game, const Timeline& timeline, std::int64_t pass) {
  const std::int64_t next = timeline.NextPassDue(pass, FirstPassAt(NextDueTime(game), pass + 1));
  CatchUpIdleTasks(game, pass, next);
  return next;
}

void RunPasses(Game& game, RunnerPorts& ports, Timeline& timeline, double seconds, std::ostream& out) {
  const double end = VirtualClock::kStart + seconds;
  for (std::int64_t pass = 0; VirtualClock::Reading(pass) < end; ++pass) {
    ports.clock.pass = pass;
    const double now = VirtualClock::Reading(pass);
    timeline.ApplyEventsDue(game, ports.keys, now);
    RunPass(game);
    timeline.PrintStateBlocksDue(game, now, out);
    if (PassesAreQuiet(game, ports.keys)) pass = SkipQuietPasses(game, timeline, pass) - 1;
  }
}

// Plays PACK as the options say.
int PlayPack(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const Result<Options> options = ParseOptions(arguments);
  if (!options) {
    err << "quarzel-sim: " << options.error() << '\n' << kUsage << '\n';
    return 2;
  }
  Result<std::vector<ScriptEvent>> events = ReadKeyScript(options->keysFile);
  if (!events) return Refuse(err, events.error());
  const std::string packPath = PackPathFromArguments({options->pack});
  if (const Result<> readable = CheckPackReadable(packPath); !readable) return Refuse(err, readable.error());
  const Result<std::filesystem::path> folder = CurrentFolder();
  if (!folder) return Refuse(err, folder.error());

  RunnerPorts ports(out, *options);
  Game game(ports.ForGame(), GameFolders{*folder, {}, {}, {}, {}});
  game.folders.userData = game.folders.program;
  const Result<std::optional<ScratchFolder>> scratch = KeepHiscoresIn(options->hiscores, game.folders);
  if (!scratch) return Refuse(err, scratch.error());

  StartUp(game, packPath);
  if (options->level) LoadLevel(game, static_cast<std::int16_t>(*options->level), game.world.packPath);
  Timeline timeline(std::move(*events), options->dumpAt);
  RunPasses(game, ports, timeline, options->seconds, out);
  PrintStateBlock(game, "end", out);
  return 0;
}

}  // namespace

int RunSimulation(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.size() == 1 && arguments[0] == "--help") {
    out << kUsage << '\n' << kHelp;
    return 0;
  }
  // The tools for pack authors take the whole command line.
  if (arguments.size() == 2 && arguments[0] == "--check") return CheckPack(PathFromUtf8(arguments[1]), out);
  if (arguments.size() == 2 && arguments[0] == "--moves") {
    const Result<std::string> script = MovesToKeyScript(arguments[1]);
    if (!script) return Refuse(err, script.error());
    out << *script;
    return 0;
  }
  if (!arguments.empty() && arguments[0] == "--replay") return RunReplay(arguments, out, err);
  if (!arguments.empty() && arguments[0] == "--solve") return RunSolve(arguments, out, err);
  return PlayPack(arguments, out, err);
}

}  // namespace quarzel::sim
