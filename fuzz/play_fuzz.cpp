// Any bytes as a pack, played for a few virtual seconds by the real main loop
// on the headless runner's ports.
//
// The first line of the input is the player's script, one step of 0.05
// seconds per character; the rest of the input is the pack.
//   leading digits      the level to jump to after the start, as the level chooser does
//   L R U D S           hold the arrow key or Space down
//   l r u d s           tap it
//   _                   let every key go
//   N P M X B T O H E C K   the menu commands New game, Pause, Sound, Next, Back,
//                       Restart, sOlution, Hiscores, Edit pack, Choose level, choose pacK
//   =TEXT               the rest of the line is the name the name box returns
//   anything else       wait one step

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/level_loading.h"
#include "app/main_loop.h"
#include "app/menu_commands.h"
#include "app/progression.h"
#include "fuzz_support.h"
#include "persist/settings.h"
#include "world/text_codec.h"

using namespace quarzel;

namespace {

constexpr double kStepSeconds = 0.05;
constexpr double kPlaySeconds = 4;
// Larger levels play for a shorter time, down to a second for the largest,
// so that one input never takes long enough to time out under load.
constexpr double kCellsPlayedInFull = 100 * 100;
constexpr double kShortestPlaySeconds = 1;
constexpr std::int64_t kPassesBetweenChecks = 50;

struct Step {
  enum class Kind { Hold, Tap, ReleaseAll, Menu, Wait } kind = Kind::Wait;
  Key key = Key::Left;
  MenuCommand command = MenuCommand::NewGame;
};

std::optional<Key> KeyOf(char c) {
  switch (c) {
    case 'l': return Key::Left;
    case 'r': return Key::Right;
    case 'u': return Key::Up;
    case 'd': return Key::Down;
    case 's': return Key::Space;
    default: return std::nullopt;
  }
}

std::optional<MenuCommand> CommandOf(char c) {
  switch (c) {
    case 'N': return MenuCommand::NewGame;
    case 'P': return MenuCommand::Pause;
    case 'M': return MenuCommand::SoundOnOff;
    case 'X': return MenuCommand::NextLevel;
    case 'B': return MenuCommand::PreviousLevel;
    case 'T': return MenuCommand::Restart;
    case 'O': return MenuCommand::Solution;
    case 'H': return MenuCommand::Hiscores;
    case 'E': return MenuCommand::EditPack;
    case 'C': return MenuCommand::ChooseLevel;
    case 'K': return MenuCommand::ChoosePack;
    default: return std::nullopt;
  }
}

Step StepOf(char c) {
  Step step;
  if (const std::optional<Key> key = KeyOf(c)) {
    step.kind = Step::Kind::Tap;
    step.key = *key;
  } else if (const std::optional<Key> held = KeyOf(static_cast<char>(c | 0x20)); held && c >= 'A' && c <= 'Z') {
    step.kind = Step::Kind::Hold;
    step.key = *held;
  } else if (const std::optional<MenuCommand> command = CommandOf(c)) {
    step.kind = Step::Kind::Menu;
    step.command = *command;
  } else if (c == '_') {
    step.kind = Step::Kind::ReleaseAll;
  }
  return step;
}

void Apply(fuzz::FuzzGame& fuzzGame, const Step& step) {
  headless::ScriptedKeys& keys = fuzzGame.keys;
  switch (step.kind) {
    case Step::Kind::Hold: keys.Press(step.key); break;
    case Step::Kind::Tap: keys.Tap(step.key); break;
    case Step::Kind::ReleaseAll:
      for (const Key key : {Key::Left, Key::Right, Key::Up, Key::Down, Key::Space}) keys.Release(key);
      break;
    case Step::Kind::Menu: RunMenuCommand(fuzzGame.game, step.command); break;
    case Step::Kind::Wait: break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t lineEnd = input.find('\n');
  std::string_view script = input.substr(0, lineEnd);
  const std::string_view packBytes = lineEnd == std::string_view::npos ? std::string_view{} : input.substr(lineEnd + 1);

  std::string name;
  if (const std::size_t equals = script.find('='); equals != std::string_view::npos) {
    name = script.substr(equals + 1);
    script = script.substr(0, equals);
  }
  std::optional<int> level;
  std::size_t digits = 0;
  while (digits < script.size() && digits < 4 && script[digits] >= '0' && script[digits] <= '9') ++digits;
  if (digits > 0) level = std::stoi(std::string(script.substr(0, digits)));
  std::vector<Step> steps;
  for (const char c : script.substr(digits)) steps.push_back(StepOf(c));

  const std::filesystem::path pack = fuzz::ScratchPath() / "play.quarzel";
  fuzz::WriteBytes(pack, packBytes);
  std::filesystem::path hiscores = pack;
  hiscores += ".hs";
  std::error_code ignored;
  std::filesystem::remove(hiscores, ignored);  // every run starts from the same files

  fuzz::FuzzGame fuzzGame(name);
  Game& game = fuzzGame.game;
  StartUp(game, PathToUtf8(pack));
  if (level) LoadLevel(game, static_cast<std::int16_t>(*level), game.world.packPath);
  fuzz::CheckWorld(game);

  std::size_t nextStep = 0;
  const double cells = std::max(1.0, static_cast<double>(game.world.levelWidth) * game.world.levelHeight);
  const double seconds = std::clamp(kPlaySeconds * kCellsPlayedInFull / cells, kShortestPlaySeconds, kPlaySeconds);
  const double end = VirtualClock::Reading(0) + seconds;
  for (std::int64_t pass = 0; VirtualClock::Reading(pass) < end; ++pass) {
    fuzzGame.clock.pass = pass;
    const double now = VirtualClock::Reading(pass);
    while (nextStep < steps.size() && now >= VirtualClock::Reading(0) + kStepSeconds * static_cast<double>(nextStep)) {
      Apply(fuzzGame, steps[nextStep++]);
    }
    RunPass(game);
    // The desktop loop sleeps until then; no task may be due later than
    // the most frequent one's next run.
    const double due = NextDueTime(game);
    fuzz::Check(std::isfinite(due) && due <= now + PeriodOf(Task::Animations),
                "the loop would sleep past a task's run");
    if (pass % kPassesBetweenChecks == 0) fuzz::CheckWorld(game);
  }
  fuzz::CheckWorld(game);
  fuzz::CheckStartable(game);
  return 0;
}
