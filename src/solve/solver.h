#pragma once

// Searches for a plan that completes a level: a beam search over the
// positions of the real game, one keyboard period per move, with walks to
// the cells that matter as larger moves.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace quarzel::solve {

struct SolveRequest {
  std::string pack;
  int level = 1;
  std::uint32_t seed = 1;
  double wallSeconds = 60;  // the budget of real time
  // Moves played before the search begins, one letter each ("RRD."): every
  // plan starts with them.
  std::string opening;
};

struct Plan {
  std::string moves;  // as quarzel-sim --moves takes them: "R3 D2 . L"
  double gameSeconds = 0;
  int survives = 0;   // of the judge's trials; 0 without a judge
};

struct SolveReport {
  std::optional<Plan> plan;
  bool levelExists = false;
  bool openingSurvived = false;  // the opening neither ended the level nor the player
  std::uint64_t states = 0;  // positions searched
  double wallSeconds = 0;
};

// Says how many trials (seeds and start delays) a plan completes the level
// in; the search stops early once one completes `judgeTrials` of them.
using Judge = std::function<int(const std::string& moves)>;

SolveReport Solve(const SolveRequest& request, const Judge& judge = {}, int judgeTrials = 0);

// Writes moves as letters with repeat counts: "RRRDD." becomes "R3 D2 .".
std::string CompressMoves(const std::string& letters);
// The other way: "R3 D2 ." becomes "RRRDD.". Empty for what is not a move.
std::string ExpandMoves(const std::string& moves);

}  // namespace quarzel::solve
