#include "world/pack_loader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/game.h"
#include "render/cell_drawing.h"
#include "world/leading_number.h"
#include "world/line_reader.h"
#include "world/regular_file.h"
#include "world/text_codec.h"

namespace quarzel {
namespace {

constexpr double kDefaultMagicWallDuration = 30;
constexpr char kNoSolution[] = "Вы уж как-нибудь сами.";

// The player hears once which pack could not be opened; later loads of the
// same pack stay silent until one succeeds.
void ReportUnopenablePack(Game& game, const std::string& path, const std::string& reason) {
  if (game.unopenablePackReported == path) return;
  game.unopenablePackReported = path;
  game.ports.ui.ShowMessage("Ошибка", "Не удалось открыть набор уровней \"" + path + "\": " + reason);
}

// True when the pack opened, else tells the player why it cannot be read.
bool PackOpened(Game& game, const std::string& path, const RegularFileInput& file) {
  if (file.IsOpen()) return true;
  ReportUnopenablePack(game, path,
                       file.Failure() == OpenFailure::NotRegular ? "это не файл набора уровней" : file.Reason());
  return false;
}

// Every cell of the arrays becomes SteelWall with no fall and no heading, so
// the rules see a level that is not closed by walls as if it were walled in
// steel, and nothing of the previous level survives.
void ClearArrays(WorldState& w) {
  w.grid.Fill(TileKind::SteelWall);
  w.fallingGrid.Fill(0);
  w.enemyDirX.Fill(0);
  w.enemyDirY.Fill(0);
}

void StoreMapRow(Game& game, const std::string& row, int& crystals, std::vector<int>& rowLengths) {
  WorldState& w = game.world;
  if (w.levelHeight >= kMaxLevelSize) return;  // rows past the 200th are dropped
  const int length = std::min<int>(static_cast<int>(row.size()), kMaxLevelSize);
  w.levelWidth = static_cast<std::int16_t>(std::max<int>(w.levelWidth, length));
  ++w.levelHeight;
  rowLengths.push_back(length);
  for (int x = 1; x <= length; ++x) {
    const TileKind kind = TileForLetter(row[static_cast<std::size_t>(x - 1)]);
    w.grid(x, w.levelHeight) = kind;
    w.fallingGrid(x, w.levelHeight) = 0;
    if (kind == TileKind::Crystal) ++crystals;
    if (kind == TileKind::Player) {
      w.playerX = static_cast<std::int16_t>(x);
      w.playerY = w.levelHeight;
    }
  }
}

// Cells of the level's rectangle right of a short row are free space.
void ClearRightOfShortRows(WorldState& w, const std::vector<int>& rowLengths) {
  for (int y = 1; y <= w.levelHeight; ++y) {
    for (int x = rowLengths[static_cast<std::size_t>(y - 1)] + 1; x <= w.levelWidth; ++x)
      w.grid(x, y) = TileKind::Empty;
  }
}

void SetInitialHeadings(WorldState& w) {
  for (int x = 1; x <= w.levelWidth; ++x) {
    for (int y = 1; y <= w.levelHeight; ++y) {
      std::int16_t& dx = w.enemyDirX(x, y);
      std::int16_t& dy = w.enemyDirY(x, y);
      dx = 0;
      dy = 0;
      if (!IsEnemy(w.grid(x, y))) continue;
      if (w.grid(x + 1, y) == TileKind::Empty) dx = 1;
      if (w.grid(x - 1, y) == TileKind::Empty) dx = -1;
      if (w.grid(x, y + 1) == TileKind::Empty) dy = 1;
      if (w.grid(x, y - 1) == TileKind::Empty) dy = -1;
      if (dx != 0 && dy != 0) {
        dx = 0;
        dy = 0;
      }
    }
  }
}

// Small levels are filled up with steel to 22 x 17.
void FillUpSmallLevel(WorldState& w) {
  if (w.levelWidth >= kMinLevelWidth && w.levelHeight >= kMinLevelHeight) return;
  const int width = std::max<int>(w.levelWidth, kMinLevelWidth);
  const int height = std::max<int>(w.levelHeight, kMinLevelHeight);
  for (int x = 1; x <= width; ++x) {
    for (int y = 1; y <= height; ++y) {
      if (x > w.levelWidth || y > w.levelHeight) w.grid(x, y) = TileKind::SteelWall;
    }
  }
  w.levelWidth = static_cast<std::int16_t>(width);
  w.levelHeight = static_cast<std::int16_t>(height);
}

// Reads the header lines and map rows of the level the reader stands at.
void ReadLevel(Game& game, LineReader& reader, int& crystals) {
  WorldState& w = game.world;
  std::vector<int> rowLengths;
  std::string line;
  // A header line that is the last line of the file ends the level there.
  const auto next = [&] { return reader.Next(line); };
  while (next()) {
    if (!line.empty() && line[0] == ';') {
      if (line.compare(1, 4, "name") == 0)
        game.SetCaption("Quarzel - " + DecodeText(line.size() > 6 ? line.substr(6) : ""));
      if (!next()) break;
    }
    if (const double count = ReadLeadingNumber(line); count != 0) {
      w.crystalsNeeded = RoundToInt16(count);
      if (!next()) break;
    }
    if (!line.empty() && line[0] == '!') {
      w.solutionText = DecodeText(line.substr(1));
      if (!next()) break;
    }
    if (!line.empty() && line[0] == '%') {
      w.magicWallDuration = ReadLeadingNumber(std::string_view(line).substr(1));
      if (!next()) break;
    }
    if (line.empty()) break;
    StoreMapRow(game, line, crystals, rowLengths);
  }
  ClearRightOfShortRows(w, rowLengths);
}

// Level n begins after the (n - 1)th empty line. The reading starts at the
// last start known before it and notes the starts it passes.
LineReader ReaderAtLevel(LevelStarts& starts, const std::filesystem::path& name, RegularFileInput& file, int n) {
  if (starts.file != name || starts.identity != file.Identity()) starts = LevelStarts{name, file.Identity(), {}};
  std::vector<std::int64_t>& offsets = starts.offsets;
  const int known = std::clamp(n - 1, 0, static_cast<int>(offsets.size()));
  if (known > 0) file.seekg(offsets[static_cast<std::size_t>(known - 1)]);
  LineReader reader(file, known == 0);
  std::string line;
  for (int blanks = known; blanks < n - 1 && reader.Next(line);) {
    if (!line.empty()) continue;
    ++blanks;
    if (blanks > static_cast<int>(offsets.size()))
      offsets.push_back(std::streamoff(file.rdbuf()->pubseekoff(0, std::ios::cur)));
  }
  return reader;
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

  const std::filesystem::path name = game.ResolveInProgramFolder(path);
  RegularFileInput file(name);
  if (!PackOpened(game, path, file)) {
    w.gameState = GameState::NoLevel;
    return;
  }
  if (BeginsAsUtf16(file)) {
    ReportUnopenablePack(game, path,
                         "файл записан в кодировке UTF-16, а набор уровней читается в UTF-8 или Windows-1251");
    w.gameState = GameState::NoLevel;
    return;
  }
  LineReader reader = ReaderAtLevel(game.levelStarts, name, file, n);
  if (reader.AtEnd()) {
    if (file.ReadError() != 0) ReportUnopenablePack(game, path, std::strerror(file.ReadError()));
    w.gameState = GameState::NoLevel;
    return;
  }

  game.unopenablePackReported.clear();
  w.solutionText = kNoSolution;
  w.crystalsNeeded = 0;
  game.SetCaption("Quarzel");
  ClearArrays(w);
  int crystals = 0;
  ReadLevel(game, reader, crystals);
  SetInitialHeadings(w);
  if (w.crystalsNeeded == 0) w.crystalsNeeded = RoundToInt16(crystals);
  FillUpSmallLevel(w);

  game.view = PlayfieldView{0, 0, w.levelWidth * kCellSize, w.levelHeight * kCellSize};
  game.ports.canvas.ResetPlayfield(game.view.width, game.view.height);
  game.ports.canvas.Refresh();
  game.levelLoaded = true;
  RedrawAll(game);
}

}  // namespace quarzel
