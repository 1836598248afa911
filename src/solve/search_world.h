#pragma once

// One game that a search plays forward from saved positions: the real core
// on quiet ports, stepped one keyboard period at a time.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "solve/search_ports.h"

namespace quarzel::solve {

// What the player does for one keyboard period: hold a direction key, or
// nothing at all (the runner's "." move).
enum class Move : std::uint8_t { Left, Right, Up, Down, Wait };
inline constexpr std::array<Move, 5> kMoves = {Move::Left, Move::Right, Move::Up, Move::Down, Move::Wait};

char LetterOf(Move move);

// Everything of the game that changes while a level is played, with the
// cells of the level and its border only.
struct Position {
  std::vector<std::int16_t> cells;  // grid, falling flags, headings x and y
  // With the level's own size, number and magic wall time, which the end of
  // the level replaces with the next one's.
  WorldScalars world;
  AnimFrames frames{};
  TaskStamps stamps;
  PlayfieldView view;
  std::vector<MarkedCell> arrowMarkers;
  std::uint64_t randomPosition = 0;
  std::int64_t pass = 0;
};

enum class Outcome : std::uint8_t { Playing, Died, Completed };

class SearchWorld {
 public:
  // Starts a game on the pack as quarzel-sim does and loads `level`; the
  // amoeba draws from std::mt19937 seeded with `seed`. Fails when the pack
  // has no such level.
  SearchWorld(const std::string& packPath, int level, std::uint32_t seed);
  SearchWorld(const SearchWorld&) = delete;
  SearchWorld& operator=(const SearchWorld&) = delete;

  bool HasLevel() const { return hasLevel_; }

  // Runs the passes before the player's first key: a plan that starts late.
  void Idle(std::int64_t passes);

  // Plays one keyboard period from the current pass, which must be one at
  // which the player may act.
  Outcome Play(Move move);

  void Save(Position& into) const;
  void Restore(const Position& from);

  // The position's identity for telling repeats apart: the cells, the player
  // and what the tasks will do next, with the stamps taken relative to the
  // clock (the tasks' periods repeat, and so does the game).
  std::uint64_t Key() const;
  // Where the boulders, crystals and arrows lie, and nothing else: positions
  // that differ only in where the player and the enemies are share it.
  std::uint64_t LayoutKey() const;

  const WorldState& World() const { return game_->world; }
  std::int64_t Pass() const { return clock_.pass; }
  double Seconds() const { return static_cast<double>(clock_.pass) / 1000.0; }

 private:
  // Runs passes [clock_.pass, end): only those in which a task is due.
  void RunUntil(std::int64_t end);
  double NextDue() const;
  // The cells of a row of the saved area.
  std::size_t SavedWidth() const;
  // Calls visit with the first cell of each row of the saved area: the grid's
  // rows, then the falling flags', then the headings', as a position holds
  // them. `State` is WorldState, const or not.
  template <typename State, typename Visit>
  void ForEachSavedRow(State& world, Visit visit) const;

  VirtualClock clock_;
  KeyLatch keys_;
  BlankCanvas canvas_;
  LevelEndSound sound_;
  SilentUi ui_;
  NoHiscores hiscores_;
  WordStream words_;
  StreamRandom random_;
  std::unique_ptr<Game> game_;
  bool hasLevel_ = false;
  // The cells as loaded: the end of the level loads the next one over them
  // all, beyond the saved area too, so the next restore puts them back first.
  WorldState loaded_;
  bool nextLevelLoaded_ = false;
  // The saved area: the level and the one-cell border around it, which
  // blasts and gravity may write.
  int lowX_ = 0, highX_ = 0, lowY_ = 0, highY_ = 0;
};

}  // namespace quarzel::solve
