#include "sim/simulation.h"

#include <cmath>
#include <iostream>
#include <optional>
#include <sstream>

#include "headless/headless_run.h"
#include "headless/input_script.h"
#include "headless/move_script.h"
#include "persist/settings.h"
#include "sim/check_command.h"
#include "sim/replay_command.h"
#include "sim/solve_command.h"
#include "world/regular_file.h"
#include "world/text_codec.h"

namespace quarzel::sim {
namespace {

constexpr char kUsage[] =
    "usage: quarzel-sim [OPTIONS] PACK   plays PACK without a window and prints what happens\n"
    "       quarzel-sim --check [--solutions DIR] PACK   reports what would make a level misbehave\n"
    "       quarzel-sim --moves MOVES    prints a key script for moves such as \"R3 D2 . L\"\n"
    "       quarzel-sim --replay TAPE [PACK]   plays a tape and checks that the game stays in step\n"
    "       quarzel-sim --replay TAPE --solution LEVEL [PACK]   prints the key script that completed LEVEL\n"
    "       quarzel-sim --stats TAPE...   counts per level what the tapes hold\n"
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
    "  --practice       plays in practice, as Ctrl+P does in the window: the\n"
    "                   caption ends \"— практика\", no result enters a hiscore\n"
    "                   table, and the game is recorded on a tape kept in memory,\n"
    "                   read on the window's clock of whole milliseconds and\n"
    "                   with every pass played, which the verb rewind plays again\n"
    "\n"
    "Key script: one event per line, TIME VERB ARGUMENT, TIME in seconds from the\n"
    "start. An event applies at the first pass at or after its time, before that\n"
    "pass's tasks, in file order. Blank lines and lines beginning with # are\n"
    "ignored.\n"
    "  press KEY        the key goes down and stays down\n"
    "  release KEY      the key goes up\n"
    "  tap KEY          down and up at once: the next keyboard poll sees it once\n"
    "  menu COMMAND     runs a menu command\n"
    "  rewind SECONDS   with --practice: puts the game back where it stood that\n"
    "                   many seconds of game time before, as Backspace does in\n"
    "                   the window, played again exactly from the tape\n"
    "Keys: Left Right Up Down Space.\n"
    "Commands: new pause sound next prev restart solution hiscores practice.\n"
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
    "and, for a level's record tape (LEVEL_HASH_record.qztape), played in step,\n"
    "  record level N time T              the attempt's time from its start\n"
    "                                     to the exit\n"
    "Exit status 0 when it played to its end in step, 2 for a tape that cannot be\n"
    "read or is refused (the message says what is wrong) or a pack that cannot be\n"
    "found (the message says where it looked), 3 for another pack than the\n"
    "tape's or a game that went out of step, 4 for a tape recorded with other\n"
    "rules than this build's (its rules version, which every change to what the\n"
    "game does raises, differs).\n"
    "\n"
    "--check reads PACK as the game does and reports, by line, what would make\n"
    "a level misbehave; then plays each level for 5 s with no key pressed and\n"
    "warns of an enemy that dies, a crystal destroyed or the exit walled in.\n"
    "With --solutions DIR it plays each level's recorded route DIR/NN.keys with\n"
    "seeds 1..32 and begun up to 5 s late, in steps of 0.1 s, notes how many\n"
    "seeds it completes and how late it may begin (its slack), and warns when\n"
    "that is less than 1 s. Exit status 0 without errors, 1 with, 2 for a pack\n"
    "that cannot be read or a usage error.\n"
    "\n"
    "--stats plays each tape as --replay does, without printing its lines, and\n"
    "prints per pack (a line \"pack NAME\") and level one line:\n"
    "  level N attempts N completions N best T|- deaths N boulder N crystal N\n"
    "  crawler N butterfly N explosion N arrow N restart N\n"
    "attempts counting the loads of the level, best the shortest time from the\n"
    "first pass after a load to the exit, and the deaths by what killed the\n"
    "player (restart: Restart, F8). A tape that cannot be read or played is told\n"
    "on standard error and not counted; exit status 0 when every tape was\n"
    "counted, 2 otherwise.\n"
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
  std::string keysFile;
  headless::RunSettings run;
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
      const std::optional<double> number = headless::ParseNumber(*v);
      if (a == "--level") {
        if (!number || *number != std::floor(*number) || std::abs(*number) > 32767) {
          return Failure{"--level needs a whole number"};
        }
        o.run.level = static_cast<int>(*number);
      } else if (a == "--seconds") {
        if (!number || *number < 0 || *number > 1e7) {
          return Failure{"--seconds needs a number of seconds"};
        }
        o.run.seconds = *number;
      } else if (a == "--seed") {
        if (!number || *number < 0 || *number > 4294967295.0 || *number != std::floor(*number)) {
          return Failure{"--seed needs a whole number from 0 to 4294967295"};
        }
        o.run.seed = static_cast<std::uint32_t>(*number);
      } else if (a == "--keys") {
        o.keysFile = *v;
      } else if (a == "--name") {
        o.run.name = *v;
      } else if (a == "--hiscores") {
        o.run.hiscores = *v;
      } else {
        std::stringstream list(*v);
        std::string item;
        while (std::getline(list, item, ',')) {
          const std::optional<double> t = headless::ParseNumber(item);
          if (!t || *t < 0) {
            return Failure{"--dump-at needs comma-separated times, not '" + item + "'"};
          }
          o.run.dumpAt.emplace_back(*t, item);
        }
      }
    } else if (a == "--practice") {
      o.run.practice = true;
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

int Refuse(std::ostream& err, const std::string& reason) {
  err << "quarzel-sim: " << reason << '\n';
  return 2;
}

// The events of the key script FILE, "-" for standard input; none without one.
Result<std::vector<headless::ScriptEvent>> ReadKeyScript(const std::string& keysFile) {
  if (keysFile.empty()) return std::vector<headless::ScriptEvent>{};
  std::optional<RegularFileInput> file;
  if (keysFile != "-") {
    file.emplace(PathFromUtf8(keysFile));
    if (!file->IsOpen()) return Failure{"cannot read the input script " + keysFile + ": " + file->Reason()};
  }
  return headless::ParseInputScript(file ? static_cast<std::istream&>(*file) : std::cin);
}

// Plays PACK as the options say.
int PlayPack(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const Result<Options> options = ParseOptions(arguments);
  if (!options) {
    err << "quarzel-sim: " << options.error() << '\n' << kUsage << '\n';
    return 2;
  }
  Result<std::vector<headless::ScriptEvent>> events = ReadKeyScript(options->keysFile);
  if (!events) return Refuse(err, events.error());
  const std::string packPath = PackPathFromArguments({options->pack});
  if (const Result<> run = headless::RunHeadless(packPath, options->run, std::move(*events), out); !run) {
    return Refuse(err, run.error());
  }
  return 0;
}

}  // namespace

int RunSimulation(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.size() == 1 && arguments[0] == "--help") {
    out << kUsage << '\n' << kHelp;
    return 0;
  }
  // The tools for pack authors take the whole command line.
  if (!arguments.empty() && arguments[0] == "--check") return RunCheck(arguments, out, err);
  if (arguments.size() == 2 && arguments[0] == "--moves") {
    const Result<std::string> script = headless::MovesToKeyScript(arguments[1]);
    if (!script) return Refuse(err, script.error());
    out << *script;
    return 0;
  }
  if (!arguments.empty() && arguments[0] == "--replay") return RunReplay(arguments, out, err);
  if (!arguments.empty() && arguments[0] == "--stats") return RunStats(arguments, out, err);
  if (!arguments.empty() && arguments[0] == "--solve") return RunSolve(arguments, out, err);
  return PlayPack(arguments, out, err);
}

}  // namespace quarzel::sim
