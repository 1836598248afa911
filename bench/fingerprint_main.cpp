// Prints a fingerprint of everything the game does on a level: every sprite
// drawn in order, every sound request, every status line and refresh, and
// the whole world state at each tenth of a second, hashed per second of game
// time. An optimisation that keeps behaviour exactly leaves every line the
// same.
//
// usage: quarzel_fingerprint PACK LEVEL SECONDS KEY-SEED
// KEY-SEED 0 leaves the keys alone; any other seed holds a random arrow key
// (or none) for a random part of each second, so the player digs, pushes,
// collects, dies and restarts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <utility>

#include "app/game.h"
#include "app/main_loop.h"
#include "persist/settings.h"
#include "sim/sim_ports.h"
#include "world/pack_loader.h"

namespace {

using namespace quarzel;

class Fingerprint {
 public:
  void Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
  }
  template <typename T>
  void AddValue(const T& value) {
    Add(&value, sizeof value);
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

class HashingCanvas : public Canvas {
 public:
  explicit HashingCanvas(Fingerprint& f) : f_(f) {}
  void ResetPlayfield(int w, int h) override {
    f_.AddValue('R');
    f_.AddValue(w);
    f_.AddValue(h);
  }
  void DrawSprite(int strip, int frame, int x, int y) override {
    const int values[] = {strip, frame, x, y};
    f_.AddValue(values);
  }
  void Refresh() override { f_.AddValue('F'); }

 private:
  Fingerprint& f_;
};

// Hashes the sound file relative to the program folder: the folder itself
// differs from run to run (the script plays in a fresh temporary folder).
class HashingSound : public SoundDevice {
 public:
  HashingSound(Fingerprint& f, std::filesystem::path programFolder) : f_(f), programFolder_(std::move(programFolder)) {}
  void Requested(std::string_view name) override { f_.Add(name.data(), name.size()); }
  void Play(const std::filesystem::path& file) override {
    const std::string relative = file.lexically_relative(programFolder_).generic_string();
    f_.Add(relative.data(), relative.size());
  }

 private:
  Fingerprint& f_;
  std::filesystem::path programFolder_;
};

class HashingUi : public sim::CommandLineUi {
 public:
  explicit HashingUi(Fingerprint& f) : sim::CommandLineUi(sink_, "fingerprint"), f_(f) {}
  void SetCaption(const std::string& caption) override { f_.Add(caption.data(), caption.size()); }
  void ShowStatus(const std::string& line) override { f_.Add(line.data(), line.size()); }

 private:
  struct NullBuffer : std::streambuf {
  } buffer_;
  std::ostream sink_{&buffer_};
  Fingerprint& f_;
};

class HeldKey : public KeyState {
 public:
  bool Query(Key key) override { return held && *held == key; }
  std::optional<Key> held;
};

void AddWorld(Fingerprint& f, const Game& game) {
  const WorldState& w = game.world;
  for (int y = -2; y <= kMaxLevelSize + 3; ++y) {
    for (int x = -2; x <= kMaxLevelSize + 3; ++x) {
      f.AddValue(w.grid(x, y));
      f.AddValue(w.fallingGrid(x, y));
      f.AddValue(w.enemyDirX(x, y));
      f.AddValue(w.enemyDirY(x, y));
    }
  }
  f.AddValue(w.levelWidth);
  f.AddValue(w.levelHeight);
  f.AddValue(w.playerX);
  f.AddValue(w.playerY);
  f.AddValue(w.playerFacing);
  f.AddValue(w.playerFrame);
  f.AddValue(w.crystalsNeeded);
  f.AddValue(w.exitOpened);
  f.AddValue(w.levelNumber);
  f.AddValue(w.score);
  f.AddValue(w.lives);
  f.AddValue(w.gameState);
  f.AddValue(w.magicWallStart);
  f.AddValue(w.magicWallDuration);
  for (const AnimEntry& e : w.animTable) {
    f.AddValue(e.frame);
    f.AddValue(e.frameCount);
  }
  f.AddValue(game.view);
  f.AddValue(game.stamps);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: quarzel_fingerprint PACK LEVEL SECONDS KEY-SEED\n");
    return 2;
  }
  const std::string pack = argv[1];
  const int level = std::atoi(argv[2]);
  const double seconds = std::atof(argv[3]);
  const unsigned keySeed = static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10));

  Fingerprint f;
  sim::VirtualClock clock;
  HeldKey keys;
  HashingCanvas canvas(f);
  GameFolders folders;
  folders.program = std::filesystem::current_path();
  HashingSound sound(f, folders.program);
  HashingUi ui(f);
  sim::MersenneRandom random(1);
  Game game(Ports{canvas, sound, ui, keys, clock, random}, folders);
  game.soundState = 1;
  StartUp(game, pack);
  if (level != 1) LoadLevel(game, static_cast<std::int16_t>(level), game.world.packPath);

  std::mt19937 keyDice(keySeed);
  constexpr std::int64_t kPassesPerSecond = 1000;
  const auto passes = static_cast<std::int64_t>(seconds * kPassesPerSecond);
  for (std::int64_t pass = 0; pass < passes; ++pass) {
    clock.pass = pass;
    if (keySeed != 0 && pass % 100 == 0) {
      const unsigned roll = keyDice() % 6;
      keys.held = roll < 5 ? std::optional<Key>(static_cast<Key>(roll)) : std::nullopt;
    }
    RunPass(game);
    if (pass % 100 == 99) AddWorld(f, game);
    if (pass % kPassesPerSecond == kPassesPerSecond - 1) {
      std::printf("%lld %016llx\n", static_cast<long long>(pass / kPassesPerSecond + 1),
                  static_cast<unsigned long long>(f.Value()));
    }
  }
  std::fprintf(stderr, "level %d, %d x %d, state %d, score %d, lives %d\n", game.world.levelNumber,
               game.world.levelWidth, game.world.levelHeight, static_cast<int>(game.world.gameState), game.world.score,
               game.world.lives);
  return 0;
}
