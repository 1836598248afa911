#include "test_support.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>

#include "sim/simulation.h"

namespace quarzel::testing {

TileKind TileForDumpChar(char c) {
  for (int code = 0; code < kTileKindCount; ++code) {
    if (DumpCharFor(KindOf(code)) == c) return KindOf(code);
  }
  return c == '*' ? TileKind::Player : TileKind::Empty;
}

void ScriptedUi::ShowHiscores(const HiscoreTable& table) {
  std::vector<std::pair<std::string, std::int32_t>> rows;
  for (const HiscoreEntry& e : table.entries) rows.emplace_back(e.name, e.score);
  hiscoresShown.push_back(rows);
}

TestGame::TestGame()
    : game(std::make_unique<Game>(Ports{canvas, sound, ui, ui, keys, clock, random, hiscores},
                                  GameFolders{folder, folder / "user", {}, {}, {}, {}})) {}

void OnAFullDisk(std::uintmax_t bytes, const std::function<void()>& write) {
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = old;
  tiny.rlim_cur = static_cast<rlim_t>(bytes);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  write();
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
}

std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

std::string PackText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::filesystem::path TestGame::WriteFile(const std::string& name, const std::string& content) {
  const std::filesystem::path file = folder / name;
  std::ofstream out(file, std::ios::binary);
  out << content;
  return file;
}

void TestGame::SetCave(std::initializer_list<std::string> rows) {
  SetCave(std::vector<std::string>(rows));
}

void TestGame::SetCave(const std::vector<std::string>& rows) {
  WorldState& w = game->world;
  w.grid.Fill(TileKind::SteelWall);
  w.fallingGrid.Fill(0);
  w.enemyDirX.Fill(0);
  w.enemyDirY.Fill(0);
  int y = 0;
  std::size_t width = 0;
  for (const std::string& row : rows) {
    ++y;
    width = std::max(width, row.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
      const int x = static_cast<int>(i) + 1;
      const TileKind kind = TileForDumpChar(row[i]);
      w.grid(x, y) = kind;
      if (kind == TileKind::Player) {
        w.playerX = static_cast<std::int16_t>(x);
        w.playerY = static_cast<std::int16_t>(y);
      }
    }
  }
  w.levelWidth = static_cast<std::int16_t>(width);
  w.levelHeight = static_cast<std::int16_t>(y);
  game->view = PlayfieldView{0, 0, w.levelWidth * kCellSize, w.levelHeight * kCellSize};
}

std::vector<std::string> TestGame::Cave() const {
  std::vector<std::string> rows;
  const WorldState& w = game->world;
  for (int y = 1; y <= w.levelHeight; ++y) {
    std::string row;
    for (int x = 1; x <= w.levelWidth; ++x) row += DumpCharFor(w.grid(x, y));
    rows.push_back(row);
  }
  return rows;
}

SimRun RunSim(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = sim::RunSimulation(args, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace quarzel::testing
