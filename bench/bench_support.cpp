#include "bench_support.h"

#include <cstdlib>
#include <stdexcept>

#include "app/level_loading.h"
#include "persist/scratch_folder.h"
#include "stress_level.h"

namespace quarzel::bench {

const std::filesystem::path& StressPackFile() {
  // The loader reads the pack afresh at each load, so the file lives as long
  // as the process; it goes when the process ends.
  static const ScratchFolder folder = [] {
    Result<ScratchFolder> made = ScratchFolder::Make();
    if (!made) throw std::runtime_error("no folder for the stress pack: " + made.error());
    return std::move(*made);
  }();
  static const std::filesystem::path file = [] {
    const std::filesystem::path path = folder.Path() / "stress.quarzel";
    if (!WriteStressPack(path)) throw std::runtime_error("cannot write the stress pack " + path.string());
    return path;
  }();
  return file;
}

std::filesystem::path AssetsFolder() {
  if (const char* folder = std::getenv("QUARZEL_ASSETS")) return folder;
  return QUARZEL_BENCH_ASSETS;
}

namespace {

GameFolders BenchFolders() {
  GameFolders folders;
  folders.program = AssetsFolder();
  return folders;
}

}  // namespace

BenchGame::BenchGame(Canvas& canvas, std::uint32_t seed)
    : random(seed), game(Ports{canvas, sound, ui, ui, keys, clock, random, hiscores}, BenchFolders()) {
  // As in the game with its sound files: every request builds a file name.
  game.soundSwitch = SoundSwitch::On;
}

void BenchGame::LoadStress() {
  game.world.packPath = StressPackFile().string();
  LoadLevel(game, 1, game.world.packPath);
  if (game.world.gameState != GameState::Playing) throw std::runtime_error("the stress level did not load");
}

void BenchGame::Restore(const GameSnapshot& s) {
  game.world = s.world;
  game.stamps = s.stamps;
  game.view = s.view;
}

}  // namespace quarzel::bench
