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
#include <random>
#include <string>

#include "app/game.h"
#include "app/level_loading.h"
#include "app/main_loop.h"
#include "app/progression.h"
#include "persist/hiscores.h"
#include "persist/settings.h"
#include "headless/headless_ports.h"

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

class HashingSound : public SoundDevice {
 public:
  explicit HashingSound(Fingerprint& f) : f_(f) {}
  void Requested(Sound sound) override { f_.Add(FileName(sound).data(), FileName(sound).size()); }
  // The file name, not the path: the packs are copied to a scratch folder of
  // its own for every run.
  void Play(Sound, const std::filesystem::path& file) override {
    const std::string name = file.filename().string();
    f_.Add(name.data(), name.size());
  }

 private:
  Fingerprint& f_;
};

class HashingUi : public headless::CommandLineUi {
 public:
  explicit HashingUi(Fingerprint& f) : headless::CommandLineUi(sink_, "fingerprint"), f_(f) {}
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
  VirtualClock clock;
  HeldKey keys;
  HashingCanvas canvas(f);
  HashingSound sound(f);
  HashingUi ui(f);
  headless::MersenneRandom random(1);
  HiscoreFiles hiscores;
  GameFolders folders;
  std::error_code noFolder;
  folders.program = std::filesystem::current_path(noFolder);
  if (noFolder) {
    std::fprintf(stderr, "cannot read the current folder: %s\n", noFolder.message().c_str());
    return 2;
  }
  Game game(Ports{canvas, sound, ui, ui, keys, clock, random, hiscores}, folders);
  game.soundSwitch = SoundSwitch::On;
  StartUp(game, pack);
  if (level != 1) LoadLevel(game, static_cast<std::int16_t>(level), game.world.packPath);

  std::mt19937 keyDice(keySeed);
  constexpr std::int64_t kPassesPerSecond = 1000;
  const auto passes = static_cast<std::int64_t>(seconds * kPassesPerSecond);
  for (std::int64_t pass = 0; pass < passes; ++pass) {
    clock.pass = pass;
    if (keySeed != 0 && pass % 100 == 0) {
      const auto roll = static_cast<unsigned>(keyDice() % 6);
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
