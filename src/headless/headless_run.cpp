#include "headless/headless_run.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/game.h"
#include "app/level_loading.h"
#include "app/main_loop.h"
#include "app/menu_commands.h"
#include "app/progression.h"
#include "headless/headless_ports.h"
#include "headless/state_block.h"
#include "persist/hiscores.h"
#include "persist/scratch_folder.h"
#include "render/viewport.h"
#include "tape/tape_recorder.h"
#include "world/regular_file.h"
#include "world/text_codec.h"

namespace quarzel::headless {
namespace {

// How long a proof goes on after the script's last key, for the exit to be entered.
constexpr double kSettleSeconds = 1.0;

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
  RunnerPorts(std::ostream& out, const RunSettings& settings)
      : sound(out, clock), ui(out, settings.name), random(settings.seed) {}

  Ports ForGame() { return Ports{canvas, sound, ui, ui, keys, clock, random, hiscores}; }

  VirtualClock clock;
  ScriptedKeys keys;
  BlankCanvas canvas;
  LoggingSound sound;
  CommandLineUi ui;
  MersenneRandom random;
  HiscoreFiles hiscores;
};

// The tape of a practice run, kept in memory.
class HeldTape : public tape::TapeShelf {
 public:
  void Begin(const std::string&) override { bytes_.clear(); }
  void Append(std::string_view bytes) override { bytes_ += bytes; }
  void Truncate(std::size_t bytes) override { bytes_.resize(bytes); }
  void Finish(const tape::TapeSummary&) override {}
  std::string Written() const override { return bytes_; }

 private:
  std::string bytes_;
};

// The recorder reads whole milliseconds, rounding up: half a millisecond
// before each pass's reading gives it the pass's own millisecond.
class WholeMsClock : public Clock {
 public:
  explicit WholeMsClock(const VirtualClock& clock) : clock_(clock) {}
  double Now() override { return (VirtualClock::kStart * 1000.0 + static_cast<double>(clock_.pass) - 0.5) / 1000.0; }

 private:
  const VirtualClock& clock_;
};

// How a run plays its steps: on the game's own ports, or, in practice, on a
// tape as the window records it, which a rewind plays again.
class RunSteps {
 public:
  RunSteps(RunnerPorts& ports, const RunSettings& settings) {
    if (!settings.practice) return;
    practice_.emplace(ports, settings.seed);
  }

  Ports ForGame(RunnerPorts& ports) {
    return practice_ ? practice_->recorder.PortsWith(ports.canvas, ports.sound) : ports.ForGame();
  }
  // After start-up: the tape begins, in practice.
  void Start(Game& game) {
    if (!practice_) return;
    practice_->recorder.PractiseEveryGame();
    practice_->recorder.Start(game);
  }
  void Pass(Game& game) {
    if (practice_) {
      practice_->recorder.RunPass(game);
    } else {
      RunPass(game);
    }
  }
  void Apply(Game& game, ScriptedKeys& keys, const ScriptEvent& e) {
    switch (e.verb) {
      case Verb::Press: keys.Press(e.key); break;
      case Verb::Release: keys.Release(e.key); break;
      case Verb::Tap: keys.Tap(e.key); break;
      case Verb::Menu:
        if (practice_) {
          practice_->recorder.RunMenuCommand(game, e.command);
        } else {
          RunMenuCommand(game, e.command);
        }
        break;
      case Verb::Rewind: practice_->recorder.Rewind(game, e.seconds); break;
    }
  }
  // Passes that change nothing may be skipped, their idle stamps caught up;
  // a tape holds every pass, so in practice none is.
  bool SkipsQuietPasses() const { return !practice_; }
  void Stop(Game& game) {
    if (practice_) practice_->recorder.Stop(game);
  }

 private:
  struct Practice {
    Practice(RunnerPorts& ports, std::uint32_t seed)
        : clock(ports.clock),
          recorder(clock, ports.keys, ports.ui, ports.ui, ports.hiscores, tape, "quarzel-sim",
                   [seed] { return seed; }) {}
    WholeMsClock clock;
    HeldTape tape;
    tape::TapeRecorder recorder;
  };
  std::optional<Practice> practice_;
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

  void ApplyEventsDue(Game& game, RunSteps& steps, ScriptedKeys& keys, double now) {
    while (nextEvent_ < events_.size() && now >= VirtualClock::kStart + events_[nextEvent_].time)
      steps.Apply(game, keys, events_[nextEvent_++]);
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

void RunPasses(Game& game, RunnerPorts& ports, RunSteps& steps, Timeline& timeline, double seconds, std::ostream& out,
               const PassWatch& watch) {
  const double end = VirtualClock::kStart + seconds;
  if (watch) watch(game.world, 0);
  for (std::int64_t pass = 0; VirtualClock::Reading(pass) < end; ++pass) {
    ports.clock.pass = pass;
    const double now = VirtualClock::Reading(pass);
    timeline.ApplyEventsDue(game, steps, ports.keys, now);
    steps.Pass(game);
    if (watch) watch(game.world, now - VirtualClock::kStart);
    timeline.PrintStateBlocksDue(game, now, out);
    if (steps.SkipsQuietPasses() && PassesAreQuiet(game, ports.keys)) pass = SkipQuietPasses(game, timeline, pass) - 1;
  }
}

enum class EndBlock { Printed, Left };

// Plays the pack as RunHeadless does, showing `watch` every pass.
Result<> Play(const std::string& packPath, const RunSettings& settings, std::vector<ScriptEvent> events,
              std::ostream& out, const PassWatch& watch, EndBlock endBlock) {
  if (const Result<> readable = CheckPackReadable(packPath); !readable) return readable;
  const Result<std::filesystem::path> folder = CurrentFolder();
  if (!folder) return Failure{folder.error()};

  const bool rewinds =
      std::any_of(events.begin(), events.end(), [](const ScriptEvent& e) { return e.verb == Verb::Rewind; });
  if (rewinds && !settings.practice) return Failure{"the key script rewinds, which only practice can: --practice"};

  RunnerPorts ports(out, settings);
  RunSteps steps(ports, settings);
  Game game(steps.ForGame(ports), GameFolders{*folder, {}, {}, {}, {}, {}});
  game.folders.userData = game.folders.program;
  const Result<std::optional<ScratchFolder>> scratch = KeepHiscoresIn(settings.hiscores, game.folders);
  if (!scratch) return Failure{scratch.error()};

  StartUp(game, packPath);
  if (settings.level) LoadLevel(game, static_cast<std::int16_t>(*settings.level), game.world.packPath);
  steps.Start(game);
  Timeline timeline(std::move(events), settings.dumpAt);
  RunPasses(game, ports, steps, timeline, settings.seconds, out, watch);
  steps.Stop(game);
  if (endBlock == EndBlock::Printed) PrintStateBlock(game, "end", out);
  return Done();
}

}  // namespace

Result<> RunHeadless(const std::string& packPath, const RunSettings& settings, std::vector<ScriptEvent> events,
                     std::ostream& out) {
  return Play(packPath, settings, std::move(events), out, PassWatch{}, EndBlock::Printed);
}

Result<bool> PlayLevel(const std::filesystem::path& pack, const LevelPlay& play, const PassWatch& watch) {
  RunSettings settings;
  settings.level = play.level;
  settings.seed = play.seed;
  std::vector<ScriptEvent> events = play.events;
  for (ScriptEvent& e : events) e.time += play.delay;
  settings.seconds = play.seconds ? *play.seconds : (events.empty() ? 0 : events.back().time) + kSettleSeconds;
  std::ostringstream out;
  if (const Result<> played = Play(PathToUtf8(pack), settings, std::move(events), out, watch, EndBlock::Left);
      !played) {
    return Failure{played.error()};
  }
  return out.str().find(" nextlev.wav\n") != std::string::npos;
}

bool CompletesLevel(const std::string& script, int level, const std::filesystem::path& pack) {
  std::istringstream in(script);
  Result<std::vector<ScriptEvent>> events = ParseInputScript(in);
  if (!events) return false;
  const Result<bool> completed = PlayLevel(pack, {level, 1, 0, std::nullopt, std::move(*events)});
  return completed && *completed;
}

namespace {

// The first tape of a recorded run, kept in memory: the game that played
// the script. A game that ends (the pack's end, the last life) begins
// another, left out.
class FirstTape : public tape::TapeShelf {
 public:
  void Begin(const std::string&) override { ++begun_; }
  void Append(std::string_view bytes) override {
    if (begun_ == 1) bytes_ += bytes;
  }
  void Truncate(std::size_t bytes) override {
    if (begun_ == 1) bytes_.resize(std::min(bytes, bytes_.size()));
  }
  void Finish(const tape::TapeSummary&) override {}
  std::string Written() const override { return begun_ == 1 ? bytes_ : std::string(); }
  const std::string& Bytes() const { return bytes_; }

 private:
  int begun_ = 0;
  std::string bytes_;
};

}  // namespace

Result<std::string> RecordKeyScript(const std::string& script, const std::filesystem::path& pack, std::uint32_t seed) {
  const std::string packPath = PathToUtf8(pack);
  if (const Result<> readable = CheckPackReadable(packPath); !readable) return Failure{readable.error()};
  std::istringstream in(script);
  Result<std::vector<ScriptEvent>> events = ParseInputScript(in);
  if (!events) return Failure{events.error()};
  const double seconds = (events->empty() ? 0 : events->back().time) + kSettleSeconds;
  std::ostream quiet(nullptr);
  RunSettings settings;
  settings.seed = seed;
  RunnerPorts ports(quiet, settings);
  FirstTape shelf;
  tape::TapeRecorder recorder(ports.clock, ports.keys, ports.ui, ports.ui, ports.hiscores, shelf, "quarzel headless",
                              [seed] { return seed; });
  // No settings and no progress are read or written for it.
  GameFolders folders;
  folders.program = pack.parent_path();
  folders.userData = folders.program;
  Game game(recorder.PortsWith(ports.canvas, ports.sound), std::move(folders));
  const Result<std::optional<ScratchFolder>> scratch = KeepHiscoresIn({}, game.folders);
  if (!scratch) return Failure{scratch.error()};
  StartUp(game, packPath);
  recorder.Start(game);
  Timeline timeline(std::move(*events), {});
  RunSteps keysOnly(ports, settings);  // the script's keys; the recorder runs the passes
  // Every pass while a key is held, as the runner plays a script; else the
  // next the game asked to wake for or a key comes at.
  const double end = VirtualClock::kStart + seconds;
  for (std::int64_t pass = 0; VirtualClock::Reading(pass) < end;) {
    ports.clock.pass = pass;
    timeline.ApplyEventsDue(game, keysOnly, ports.keys, VirtualClock::Reading(pass));
    const double wakeAt = recorder.RunPass(game);
    pass = PassesAreQuiet(game, ports.keys) ? timeline.NextPassDue(pass, FirstPassAt(wakeAt, pass + 1)) : pass + 1;
  }
  recorder.Stop(game);
  return shelf.Bytes();
}

}  // namespace quarzel::headless
