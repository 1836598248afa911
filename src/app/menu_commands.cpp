#include "app/menu_commands.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "app/game.h"
#include "app/level_loading.h"
#include "app/progression.h"
#include "persist/hiscores.h"
#include "render/sound.h"
#include "rules/explosions.h"
#include "world/text_codec.h"

namespace quarzel {
namespace {

// The state before the pause is kept, so a pause taken in some state other than Playing ends in
// that same state. Halted itself is never stored.
void TogglePause(Game& game) {
  WorldState& w = game.world;
  if (w.gameState == GameState::Halted) {
    w.gameState = game.pauseKeptState;
  } else {
    game.pauseKeptState = w.gameState;
    w.gameState = GameState::Halted;
  }
}

void PreviousLevel(Game& game) {
  // From level 1 this reloads level 1: the number never drops below 1 here.
  WorldState& w = game.world;
  // GoToLevel adds one, so going back one level means stepping down two: from level 5 this stores
  // 3 and level 4 is loaded.
  w.levelNumber = static_cast<std::int16_t>(std::max(w.levelNumber - 2, 0));
  GoToLevel(game, LevelStep::Jump);
}

void Restart(Game& game) {
  // Without a loaded level there is no player to blow up.
  if (!game.levelLoaded) return;
  KillPlayer(game, game.world.playerX, game.world.playerY, DeathCause::Restart);
}

void ChooseLevel(Game& game) {
  WorldState& w = game.world;
  w.gameState = GameState::Halted;
  if (const std::optional<std::int16_t> level =
          game.ports.asks.ChooseLevel(PathToUtf8(game.PackFile()), w.levelNumber)) {
    LoadLevel(game, *level, w.packPath);
  }
  w.gameState = GameState::Playing;
}

// The packs of one folder, sorted, each named by `name`.
template <typename Name>
void AddPacksOf(const std::filesystem::path& folder, Name name, std::vector<std::string>& packs) {
  if (folder.empty()) return;
  std::vector<std::string> found;
  std::error_code error;
  // With the error code, a folder that is missing or cannot be opened yields no entries instead of
  // an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::error_code typeError;
    if (entry.is_regular_file(typeError) && entry.path().extension() == ".quarzel") found.push_back(name(entry.path()));
  }
  // Directory order is unspecified. Sorting before the append keeps this folder's packs behind
  // those already in the list.
  std::sort(found.begin(), found.end());
  packs.insert(packs.end(), found.begin(), found.end());
}

// The program folder's packs by bare file name, then the player's own packs
// by full path, so that either becomes the pack path unchanged.
std::vector<std::string> OfferedPacks(const Game& game) {
  std::vector<std::string> packs;
  AddPacksOf(
      game.folders.program, [](const std::filesystem::path& p) { return PathToUtf8(p.filename()); }, packs);
  // When both folders are the same, a second scan would offer each pack twice.
  if (game.folders.userPacks != game.folders.program) {
    AddPacksOf(
        game.folders.userPacks, [](const std::filesystem::path& p) { return PathToUtf8(p); }, packs);
  }
  return packs;
}

void ChoosePack(Game& game) {
  WorldState& w = game.world;
  w.gameState = GameState::Halted;
  const PackChoice choice = game.ports.asks.ChoosePack(OfferedPacks(game));
  switch (choice.kind) {
    case PackChoiceKind::Chosen:
      w.packPath = choice.fileName;
      NewGame(game);
      break;
    case PackChoiceKind::Cancelled: w.gameState = GameState::Playing; break;
    case PackChoiceKind::Closed: break;  // the game stays halted until Pause
  }
}

// The level's hint. A level without a solution line holds NoSolution's
// wording, which goes as its id, for a front end to say in its language.
void ShowSolution(Game& game) {
  const std::string& hint = game.world.solutionText;
  const MessagePart shown = hint == RussianText(MessageId::NoSolution) ? MessagePart{MessageId::NoSolution} : hint;
  game.ports.shows.ShowMessage(MessageId::SolutionTitle, {MessageId::LevelHint, {shown}});
}

void EditPack(Game& game) {
  if (const Result<> opened = game.ports.asks.OpenInEditor(game.PackFile()); !opened) {
    game.ports.shows.ShowMessage(MessageId::ErrorTitle, {MessageId::EditorUnopenable, {opened.error()}});
  }
}

}  // namespace

void RunMenuCommand(Game& game, MenuCommand command) {
  switch (command) {
    case MenuCommand::NewGame: NewGame(game); break;
    case MenuCommand::Pause: TogglePause(game); break;
    case MenuCommand::SoundOnOff: ToggleSound(game); break;
    case MenuCommand::Hiscores: ShowHiscoreTable(game); break;
    case MenuCommand::Exit: break;
    case MenuCommand::NextLevel: GoToLevel(game, LevelStep::Jump); break;
    case MenuCommand::PreviousLevel: PreviousLevel(game); break;
    case MenuCommand::Restart: Restart(game); break;
    case MenuCommand::ChooseLevel: ChooseLevel(game); break;
    case MenuCommand::EditPack: EditPack(game); break;
    case MenuCommand::ChoosePack: ChoosePack(game); break;
    case MenuCommand::Solution: ShowSolution(game); break;
    case MenuCommand::About: game.ports.shows.ShowAbout(); break;
    case MenuCommand::Practice: game.SetPractice(true); break;
  }
}

std::optional<MenuCommand> MenuCommandNamed(std::string_view name) {
  static const std::map<std::string_view, MenuCommand> kNames = {
      {"new", MenuCommand::NewGame},       {"pause", MenuCommand::Pause},        {"sound", MenuCommand::SoundOnOff},
      {"next", MenuCommand::NextLevel},    {"prev", MenuCommand::PreviousLevel}, {"restart", MenuCommand::Restart},
      {"solution", MenuCommand::Solution}, {"hiscores", MenuCommand::Hiscores},  {"practice", MenuCommand::Practice},
  };
  const auto it = kNames.find(name);
  if (it == kNames.end()) return std::nullopt;
  return it->second;
}

}  // namespace quarzel
