#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "core/ports.h"
#include "persist/scratch_folder.h"
#include "tape/game_snapshot.h"
#include "tape/snapshot_checks.h"
#include "world/text_codec.h"
#include "world/tile_kind.h"

namespace quarzel::fuzz {
namespace {

bool IsArrowMarker(TileKind kind) {
  return kind == TileKind::MovedArrowLeft || kind == TileKind::MovedArrowRight || kind == TileKind::MovedArrowUp ||
         kind == TileKind::MovedArrowDown;
}

bool IsHeading(std::int16_t d) {
  return d >= -1 && d <= 1;
}

}  // namespace

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

const std::filesystem::path& ScratchPath() {
  // In the temporary folder the environment names; the folder's name holds
  // this process's id, and it goes when the process exits.
  static const ScratchFolder folder = [] {
    Result<ScratchFolder> made = ScratchFolder::Make();
    Check(made.ok(), "a scratch folder can be made");
    return std::move(*made);
  }();
  return folder.Path();
}

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Check(static_cast<bool>(out), "the scratch file can be written");
}

// An empty file gives an empty string; nullopt means it could not be opened.
std::optional<std::string> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void CheckingCanvas::ResetPlayfield(int widthPx, int heightPx) {
  Check(widthPx >= 0 && heightPx >= 0, "the playfield has a size");
  width = widthPx;
  height = heightPx;
}

void CheckingCanvas::DrawSprite(int strip, int frame, int, int) {
  // This must come first: it aborts on a bad strip before StripFrameCount is asked about it.
  // Positions are not checked.
  Check(strip >= 0 && strip < kStripCount, "a drawn strip exists");
  Check(frame >= 0 && frame < StripFrameCount(strip), "a drawn frame lies in its strip");
}

FuzzGame::FuzzGame(std::string name)
    : ui(sink, std::move(name)),
      game(Ports{canvas, sound, ui, ui, keys, clock, random, hiscores},
           GameFolders{ScratchPath(), ScratchPath(), {}, {}, {}, {}}) {}

void CheckWorld(const Game& game) {
  const WorldState& w = game.world;
  // Without a level the size is 0 x 0, below the minimums tested next.
  if (w.levelWidth == 0 && w.levelHeight == 0) return;
  Check(w.levelWidth >= kMinLevelWidth && w.levelWidth <= kMaxLevelSize, "the level width is within the limits");
  Check(w.levelHeight >= kMinLevelHeight && w.levelHeight <= kMaxLevelSize, "the level height is within the limits");
  for (int x = 1; x <= w.levelWidth; ++x) {
    for (int y = 1; y <= w.levelHeight; ++y) {
      const TileKind kind = w.grid(x, y);
      Check(IsDrawable(kind) || IsArrowMarker(kind), "a level cell holds a cell code between tasks");
      const std::int16_t dx = w.enemyDirX(x, y);
      const std::int16_t dy = w.enemyDirY(x, y);
      // This holds for every cell, enemy or not: (0, 0) and (-1, 0) pass, (1, 1) and (2, 0) fail.
      Check(IsHeading(dx) && IsHeading(dy) && (dx == 0 || dy == 0), "an enemy heads along one axis");
    }
  }
}

void CheckStartable(const Game& game) {
  if (const Result<> startable = tape::CheckSnapshot(tape::TakeSnapshot(game)); !startable) {
    std::fprintf(stderr, "fuzz check failed: a tape may start from the world: %s\n", startable.error().c_str());
    std::abort();
  }
}

void CheckLoaded(const FuzzGame& fuzzGame) {
  const Game& game = fuzzGame.game;
  const WorldState& w = game.world;
  CheckWorld(game);
  if (w.gameState == GameState::NoLevel) {
    Check(w.levelWidth == 0 && w.levelHeight == 0, "no level leaves the size 0 x 0");
  } else {
    Check(w.gameState == GameState::Playing, "a load ends playing or without a level");
    // CheckWorld lets 0 x 0 through in any state, so a game playing without cells is caught only
    // here.
    Check(w.levelWidth > 0, "a loaded level has cells");
    Check(fuzzGame.canvas.width == w.levelWidth * kCellSize && fuzzGame.canvas.height == w.levelHeight * kCellSize,
          "the playfield fits the level");
  }
  Check(IsValidUtf8(game.caption), "the caption is UTF-8");
  Check(IsValidUtf8(w.solutionText), "the solution is UTF-8");
}

}  // namespace quarzel::fuzz
