#include "sim/check_command.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "check/pack_checker.h"
#include "headless/level_trials.h"
#include "world/regular_file.h"
#include "world/text_codec.h"

namespace quarzel::sim {
namespace {

// How long a level has to stay whole with no key pressed: time for the
// player to look at it before his first move.
constexpr double kUntouchedSeconds = 5.0;
// How late a player may begin a recorded route and still complete it.
constexpr double kLeastSlack = 1.0;
// The seeds of the amoeba's random source a route is tried with.
constexpr std::uint32_t kRouteSeeds = 32;

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", seconds);
  return text;
}

std::string Tenths(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", seconds);
  return text;
}

std::string Told(const headless::EarlyLoss& loss) {
  const std::string at = " at " + Seconds(loss.seconds) + ": the cave falls apart before the player can act; ";
  switch (loss.loss) {
    case headless::Loss::CrawlerDies: return "a crawler dies" + at + "give the enemies walls to patrol along";
    case headless::Loss::ButterflyDies: return "a butterfly dies" + at + "give the enemies walls to patrol along";
    case headless::Loss::CrystalDestroyed:
      return "a crystal is destroyed" + at + "give what falls something to rest on";
    case headless::Loss::ExitWalledIn: return "the exit is walled in" + at + "give the player time to get there";
  }
  return {};
}

std::vector<check::PlayedFinding> WithNoKey(const std::filesystem::path& pack, int level) {
  std::vector<check::PlayedFinding> findings;
  const Result<std::vector<headless::EarlyLoss>> losses = headless::LossesWithNoKey(pack, level, kUntouchedSeconds);
  if (!losses) return {{true, "cannot be played: " + losses.error()}};
  for (const headless::EarlyLoss& loss : *losses) {
    findings.push_back({true, "with no key pressed " + Told(loss)});
  }
  return findings;
}

std::vector<check::PlayedFinding> TryRecordedRoute(const std::filesystem::path& pack, int level,
                                                   const std::filesystem::path& solutions) {
  char file[16];
  std::snprintf(file, sizeof file, "%02d.keys", level);
  const std::filesystem::path keys = solutions / file;
  const std::string name = PathToUtf8(keys);
  RegularFileInput in(keys);
  if (!in.IsOpen()) return {{false, "no recorded route " + name}};
  const Result<std::vector<headless::ScriptEvent>> route = headless::ParseInputScript(in);
  if (!route) return {{true, "cannot read the recorded route " + name + ": " + route.error()}};
  const Result<headless::RouteTrial> trial = headless::TryRoute(pack, level, *route, kRouteSeeds);
  if (!trial) return {{true, "cannot be played: " + trial.error()}};
  if (trial->slack < 0) return {{true, "the recorded route " + name + " does not complete the level"}};
  std::vector<check::PlayedFinding> findings;
  if (trial->slack < kLeastSlack - 1e-9) {
    findings.push_back({true, "the recorded route " + name + " leaves " + Tenths(trial->slack) + " of slack: begun " +
                                  Tenths(trial->slack + headless::kSlackStep) +
                                  " late it no longer completes the level; give the player at least " +
                                  Tenths(kLeastSlack)});
  }
  const bool atLimit = trial->slack >= headless::kSlackLimit - 1e-9;
  findings.push_back({false, "the recorded route " + name + " completes it with " +
                                 std::to_string(trial->seedsCompleted) + " of seeds 1-" + std::to_string(kRouteSeeds) +
                                 " and begun up to " + Tenths(trial->slack) + (atLimit ? " or more" : "") + " late"});
  return findings;
}

}  // namespace

int RunCheck(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  std::string pack;
  std::string solutions;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == "--solutions" && i + 1 < arguments.size() && solutions.empty()) {
      solutions = arguments[++i];
    } else if (pack.empty() && (arguments[i].empty() || arguments[i][0] != '-')) {
      pack = arguments[i];
    } else {
      err << "quarzel-sim: usage: quarzel-sim --check [--solutions DIR] PACK\n";
      return 2;
    }
  }
  if (pack.empty()) {
    err << "quarzel-sim: --check needs a PACK\n";
    return 2;
  }
  const std::filesystem::path packPath = PathFromUtf8(pack);
  const std::filesystem::path routes = PathFromUtf8(solutions);
  return check::CheckPack(packPath, out, [&](int level) {
    std::vector<check::PlayedFinding> findings = WithNoKey(packPath, level);
    if (!solutions.empty()) {
      for (check::PlayedFinding& f : TryRecordedRoute(packPath, level, routes)) findings.push_back(std::move(f));
    }
    return findings;
  });
}

}  // namespace quarzel::sim
