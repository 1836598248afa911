#pragma once

// Trials of a level played headlessly, for the pack checker: what it loses
// before the player's first key, and how much a recorded route forgives.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "headless/input_script.h"
#include "world/result.h"

namespace quarzel::headless {

enum class Loss { CrawlerDies, ButterflyDies, CrystalDestroyed, ExitWalledIn };

// Something a level loses on its own, and when.
struct EarlyLoss {
  Loss loss = Loss::CrawlerDies;
  double seconds = 0;
};

// The first loss of each kind in the level's first `seconds` with no key
// pressed, in the order they happen: an enemy that dies, a crystal that is
// destroyed, the exit walled in (no longer reached from the player over
// anything but walls). Fails when the level cannot be played.
Result<std::vector<EarlyLoss>> LossesWithNoKey(const std::filesystem::path& pack, int level, double seconds);

// The start delays a route's slack is measured in, and the most it looks for.
inline constexpr double kSlackStep = 0.1;
inline constexpr double kSlackLimit = 5.0;

struct RouteTrial {
  int seedsCompleted = 0;  // of seeds 1..seeds
  // With seed 1, the longest delay in steps of kSlackStep up to kSlackLimit
  // such that the route begun that late, or any step less, still completes
  // the level; negative when it does not complete it begun on time.
  double slack = -1;
};

// Plays the route on level `level` of `pack` with seeds 1..`seeds`, and
// begun late. Fails when the level cannot be played.
Result<RouteTrial> TryRoute(const std::filesystem::path& pack, int level, const std::vector<ScriptEvent>& route,
                            std::uint32_t seeds);

}  // namespace quarzel::headless
