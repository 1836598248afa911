#include "tape/tape_stats.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/unseen_ports.h"
#include "tape/tape_player.h"
#include "world/text_codec.h"

namespace quarzel::tape {
namespace {

constexpr const char* kCauseNames[kDeathCauseCount] = {"boulder",   "crystal", "crawler", "butterfly",
                                                       "explosion", "arrow",   "restart"};

// Watches a replay: a load of a level is an attempt, the sound of a level
// completed a completion; nothing is drawn, sounded or shown.
class StatsPorts : public UnseenPorts {
 public:
  StatsPorts(std::string pack, TapeStats& stats) : pack_(std::move(pack)), stats_(stats) {}

  void ResetPlayfield(int, int) override {
    if (game != nullptr) Of(game->world.levelNumber).attempts++;
  }
  void Requested(Sound sound) override {
    if (sound != Sound::NextLevel || game == nullptr) return;
    LevelStats& level = Of(game->world.levelNumber);
    ++level.completions;
    const double now = game->ports.clock.Now();
    const auto ms = static_cast<std::int64_t>(std::llround((now - game->attempt.startedAt.value_or(now)) * 1000.0));
    if (!level.bestMs || ms < *level.bestMs) level.bestMs = ms;
  }

  // After each step: a player dead now and not before died in it.
  void AfterStep() {
    const bool dead = game->world.gameState == GameState::PlayerDead;
    if (dead && !wasDead_) {
      LevelStats& level = Of(game->world.levelNumber);
      ++level.deaths;
      ++level.causes[static_cast<std::size_t>(game->lastDeath)];
    }
    wasDead_ = dead;
  }

  const Game* game = nullptr;  // once it stands at the tape's start

 private:
  LevelStats& Of(std::int16_t level) { return stats_[{pack_, level}]; }

  std::string pack_;
  TapeStats& stats_;
  bool wasDead_ = false;
};

}  // namespace

void AddToStats(const Tape& tape, TapeStats& stats) {
  // A record repeats a stretch of its game's own tape.
  if (tape.kind == TapeKind::Record) return;
  StatsPorts ports(PathToUtf8(PathFromUtf8(tape.packPath).filename()), stats);
  TapePlayer player(tape, ports);
  Game game(player.PortsWith(ports, ports), GameFolders{});
  player.Start(game);
  ports.game = &game;
  // A tape that begins with a level loaded begins in an attempt at it.
  if (game.levelLoaded) ports.ResetPlayfield(0, 0);
  ports.AfterStep();
  while (player.Step(game)) ports.AfterStep();
  ports.AfterStep();
}

std::string StatsLines(const TapeStats& stats, const std::optional<std::string>& pack) {
  std::ostringstream out;
  const std::string* shownPack = nullptr;
  for (const auto& [key, s] : stats) {
    if (pack && key.first != *pack) continue;
    if (shownPack == nullptr || *shownPack != key.first) {
      out << "pack " << key.first << '\n';
      shownPack = &key.first;
    }
    out << "level " << key.second << " attempts " << s.attempts << " completions " << s.completions << " best ";
    if (s.bestMs) {
      char seconds[32];
      std::snprintf(seconds, sizeof seconds, "%.3f", static_cast<double>(*s.bestMs) / 1000.0);
      out << seconds;
    } else {
      out << '-';
    }
    out << " deaths " << s.deaths;
    for (int c = 0; c < kDeathCauseCount; ++c)
      out << ' ' << kCauseNames[c] << ' ' << s.causes[static_cast<std::size_t>(c)];
    out << '\n';
  }
  return out.str();
}

}  // namespace quarzel::tape
