#include "app/level_loading.h"

#include "app/game.h"
#include "app/level_progress.h"
#include "render/cell_drawing.h"
#include "world/pack_loader.h"

namespace quarzel {
namespace {

// The player hears once which pack could not be opened; later loads of the
// same pack stay silent until one succeeds.
void ReportUnopenablePack(Game& game, const std::string& path, const MessagePart& reason) {
  if (game.unopenablePackReported == path) return;
  game.unopenablePackReported = path;
  game.ports.shows.ShowMessage(MessageId::ErrorTitle, {MessageId::PackUnopenable, {path, reason}});
}

void PutIntoWorld(const Level& level, WorldState& w) {
  w.grid = level.map;
  w.fallingGrid.Fill(kResting);
  w.enemyDirX = level.headingX;
  w.enemyDirY = level.headingY;
  w.levelWidth = level.width;
  w.levelHeight = level.height;
  // Without a player in the level, playerX and playerY keep their values from before the load.
  if (level.hasPlayer) {
    w.playerX = level.playerX;
    w.playerY = level.playerY;
  }
  w.crystalsNeeded = level.crystalsNeeded;
  w.solutionText = level.solutionText;
  w.magicWallDuration = level.magicWallDuration;
}

}  // namespace

void LoadLevel(Game& game, std::int16_t n, const std::string& path) {
  WorldState& w = game.world;
  w.magicWallStart = 0;
  w.magicWallDuration = kDefaultMagicWallDuration;
  w.exitOpened = false;
  w.levelWidth = 0;
  w.levelHeight = 0;
  w.levelNumber = n;
  w.gameState = GameState::Playing;

  const Result<std::optional<Level>, PackFailure> reading =
      ReadPackLevel(game.ResolveInProgramFolder(path), n, &game.levelStarts);
  if (!reading) ReportUnopenablePack(game, path, reading.error());
  if (!reading || !*reading) {
    w.gameState = GameState::NoLevel;
    return;
  }
  const Level& level = **reading;

  game.unopenablePackReported.clear();
  game.SetCaption("Quarzel");
  if (level.name) game.SetCaption("Quarzel - " + *level.name);
  PutIntoWorld(level, w);

  game.view = PlayfieldView{0, 0, w.levelWidth * kCellSize, w.levelHeight * kCellSize};
  game.ports.canvas.ResetPlayfield(game.view.width, game.view.height);
  game.ports.canvas.Refresh();
  game.levelLoaded = true;
  BeginAttempt(game, level);
  RedrawAll(game);
}

}  // namespace quarzel
