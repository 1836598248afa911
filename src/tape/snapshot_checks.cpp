#include "tape/snapshot_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "render/playfield_view.h"
#include "world/text_codec.h"

namespace quarzel::tape {
namespace {

constexpr std::size_t kCellCount = static_cast<std::size_t>(kGridSpan) * kGridSpan;
constexpr std::int32_t kMaxScore = 1'000'000'000;
constexpr std::int32_t kMaxLives = 1'000'000;
constexpr std::int16_t kLastLevelNumber = std::numeric_limits<std::int16_t>::max();

bool InRange(std::int64_t value, std::int64_t low, std::int64_t high) {
  return value >= low && value <= high;
}

// Where (x, y) lies in the snapshot's per-cell arrays.
std::size_t CellIndex(int x, int y) {
  return static_cast<std::size_t>(y - kGridLow) * kGridSpan + static_cast<std::size_t>(x - kGridLow);
}

bool InLevelArea(int x, int y) {
  return InRange(x, 1, kMaxLevelSize) && InRange(y, 1, kMaxLevelSize);
}

bool InLevel(const GameSnapshot& s, int x, int y) {
  return InRange(x, 1, s.levelWidth) && InRange(y, 1, s.levelHeight);
}

std::string CellText(int x, int y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string LevelText(const GameSnapshot& s) {
  return "the level of " + std::to_string(s.levelWidth) + " x " + std::to_string(s.levelHeight) + " cells";
}

std::string ViewText(const PlayfieldView& v) {
  return "of " + std::to_string(v.width) + " x " + std::to_string(v.height) + " pixels at " + CellText(v.left, v.top);
}

bool IsArrowMark(TileKind kind) {
  return kind == TileKind::MovedArrowDown || kind == TileKind::MovedArrowUp || kind == TileKind::MovedArrowRight ||
         kind == TileKind::MovedArrowLeft;
}

// A cell the rules may find between two steps: a drawable code, or the mark
// left by an arrow pass that killed the player.
bool IsCellBetweenSteps(std::int16_t code) {
  const TileKind kind = KindOf(code);
  return IsDrawable(kind) || IsArrowMark(kind);
}

Result<> CellArraysAreWhole(const GameSnapshot& s) {
  for (const auto* cells : {&s.grid, &s.falling, &s.headingX, &s.headingY}) {
    if (cells->size() != kCellCount) return Failure{"the cells of the world are incomplete"};
  }
  return Done();
}

Result<> LevelIsSound(const GameSnapshot& s) {
  const bool noLevel = s.levelWidth == 0 && s.levelHeight == 0;
  if (!noLevel && (!InRange(s.levelWidth, kMinLevelWidth, kMaxLevelSize) ||
                   !InRange(s.levelHeight, kMinLevelHeight, kMaxLevelSize))) {
    return Failure{"the level's size " + std::to_string(s.levelWidth) + " x " + std::to_string(s.levelHeight) +
                   " is out of range"};
  }
  if (!noLevel && !s.levelLoaded) return Failure{LevelText(s) + " is there, but no level was ever loaded"};
  if (!InRange(s.levelNumber, 0, kLastLevelNumber)) {
    return Failure{"the level number " + std::to_string(s.levelNumber) + " is out of range"};
  }
  return Done();
}

// A level without a player leaves him where the level before it had him,
// and no level leaves him where the last one did.
Result<> PlayerIsSound(const GameSnapshot& s) {
  if (!InRange(s.playerX, 0, kMaxLevelSize) || !InRange(s.playerY, 0, kMaxLevelSize) ||
      !InRange(static_cast<std::int16_t>(s.playerFacing), -1, 0) ||
      !InRange(s.playerFrame, 0, kPlayerTraits.frames - 1)) {
    return Failure{"the player is out of range"};
  }
  if (s.levelWidth == 0 || InLevel(s, s.playerX, s.playerY)) return Done();
  for (int y = 1; y <= s.levelHeight; ++y) {
    for (int x = 1; x <= s.levelWidth; ++x) {
      if (KindOf(s.grid[CellIndex(x, y)]) == TileKind::Player) {
        return Failure{"the player at " + CellText(s.playerX, s.playerY) + " is outside " + LevelText(s)};
      }
    }
  }
  return Done();
}

// Every Restart while the player lies dead takes a life more.
Result<> CountersAreSound(const GameSnapshot& s) {
  if (!InRange(s.score, 0, kMaxScore) || !InRange(s.lives, -kMaxLives, kMaxLives)) {
    return Failure{"the score or the lives are out of range"};
  }
  if (!InRange(s.soundState, -1, 1)) return Failure{"the sound setting is unknown"};
  return Done();
}

// The readings of the clock the snapshot keeps: the magic walls' start and
// every task's last run.
std::array<double, 1 + kTaskCount> ReadingsOf(const GameSnapshot& s) {
  std::array<double, 1 + kTaskCount> readings{s.magicWallStart};
  std::copy(s.stamps.begin(), s.stamps.end(), readings.begin() + 1);
  return readings;
}

Result<> TimesAreSound(const GameSnapshot& s) {
  const auto readings = ReadingsOf(s);
  // A level's magic wall may last for ever, or less than no time.
  if (std::isnan(s.magicWallDuration) ||
      !std::all_of(readings.begin(), readings.end(), [](double t) { return std::isfinite(t); })) {
    return Failure{"a time of the game is not a number"};
  }
  if (std::any_of(readings.begin(), readings.end(), [](double t) { return t < 0; })) {
    return Failure{"a time of the game lies before the clock's start"};
  }
  return Done();
}

// The view the game keeps of a level of `width` x `height` cells: the whole
// playfield, scrolled no further than it still covers the viewport.
bool ViewFits(const PlayfieldView& v, int width, int height) {
  const int w = width * kCellSize;
  const int h = height * kCellSize;
  return v.width == w && v.height == h && InRange(v.left, std::min(0, kViewportOuterWidth - w), 0) &&
         InRange(v.top, std::min(0, kViewportOuterHeight - h), 0);
}

// Without a level the view is none, or the one the last level left.
bool FitsSomeLevel(const PlayfieldView& v) {
  if (v == PlayfieldView{}) return true;
  const int width = v.width / kCellSize;
  const int height = v.height / kCellSize;
  return v.width % kCellSize == 0 && v.height % kCellSize == 0 && InRange(width, kMinLevelWidth, kMaxLevelSize) &&
         InRange(height, kMinLevelHeight, kMaxLevelSize) && ViewFits(v, width, height);
}

Result<> ViewIsSound(const GameSnapshot& s) {
  if (s.levelWidth == 0) {
    if (FitsSomeLevel(s.view)) return Done();
    return Failure{"the view " + ViewText(s.view) + " fits no level"};
  }
  if (ViewFits(s.view, s.levelWidth, s.levelHeight)) return Done();
  return Failure{"the view " + ViewText(s.view) + " does not fit " + LevelText(s)};
}

Result<> TextsAreSound(const GameSnapshot& s) {
  for (const std::string* text : {&s.packPath, &s.solutionText, &s.caption, &s.unopenablePackReported}) {
    if (!IsValidUtf8(*text)) return Failure{"a text of the game is not UTF-8"};
  }
  if (!IsPackPathText(s.packPath) || !IsPackPathText(s.unopenablePackReported)) {
    return Failure{"a pack path of the game holds a NUL"};
  }
  return Done();
}

Result<> AnimationsAreSound(const GameSnapshot& s) {
  for (int code = 0; code < kTileKindCount; ++code) {
    const std::int16_t frame = s.animationFrames[static_cast<std::size_t>(code)];
    if (!InRange(frame, 0, StripFrameCount(code) - 1)) {
      return Failure{"the animation of cell code " + std::to_string(code) + " is at frame " + std::to_string(frame) +
                     " of " + std::to_string(StripFrameCount(code))};
    }
  }
  return Done();
}

// Outside the 200 x 200 level area everything is steel at rest: the rules
// look two cells beyond a level cell and rely on nothing going further.
Result<> CellsAreSound(const GameSnapshot& s) {
  std::size_t i = 0;
  for (int y = kGridLow; y <= kGridHigh; ++y) {
    for (int x = kGridLow; x <= kGridHigh; ++x, ++i) {
      const bool inside = InLevelArea(x, y);
      if (!IsCellBetweenSteps(s.grid[i]) || (!inside && KindOf(s.grid[i]) != TileKind::SteelWall)) {
        return Failure{"a cell of the world holds " + std::to_string(s.grid[i])};
      }
      if (!InRange(s.falling[i], kFalling, kResting) || (!inside && s.falling[i] != kResting)) {
        return Failure{"a cell of the world falls in an unknown way"};
      }
      if (!InRange(s.headingX[i], -1, 1) || !InRange(s.headingY[i], -1, 1) ||
          (s.headingX[i] != 0 && s.headingY[i] != 0) || (!inside && (s.headingX[i] != 0 || s.headingY[i] != 0))) {
        return Failure{"an enemy of the world has an unknown heading"};
      }
    }
  }
  return Done();
}

// An arrow flies only into an Empty cell of the level area, and its pass
// turns back the marks of the cells it listed; a mark it did not list would
// stay for ever.
Result<> ArrowMarksAreSound(const GameSnapshot& s) {
  std::vector<bool> listed(kCellCount, false);
  for (const MarkedCell& c : s.arrowMarkers) {
    if (!InLevelArea(c.x, c.y)) return Failure{"the marked cell " + CellText(c.x, c.y) + " is outside the level area"};
    listed[CellIndex(c.x, c.y)] = true;
  }
  for (int y = 1; y <= kMaxLevelSize; ++y) {
    for (int x = 1; x <= kMaxLevelSize; ++x) {
      const std::size_t i = CellIndex(x, y);
      if (IsArrowMark(KindOf(s.grid[i])) && !listed[i]) {
        return Failure{"the cell " + CellText(x, y) + " holds an arrow's mark that no pass has listed"};
      }
    }
  }
  return Done();
}

}  // namespace

Result<> CheckSnapshot(const GameSnapshot& snapshot) {
  // In this order: each check relies on those before it.
  for (const auto check : {CellArraysAreWhole, LevelIsSound, CellsAreSound, PlayerIsSound, CountersAreSound,
                           TimesAreSound, ViewIsSound, TextsAreSound, AnimationsAreSound, ArrowMarksAreSound}) {
    if (Result<> sound = check(snapshot); !sound) return sound;
  }
  return Done();
}

Result<> CheckSnapshotTimes(const GameSnapshot& snapshot, double firstReading) {
  const auto readings = ReadingsOf(snapshot);
  if (std::any_of(readings.begin(), readings.end(), [&](double t) { return t > firstReading; })) {
    return Failure{"a time of the game lies after the tape's first reading of the clock"};
  }
  return Done();
}

bool IsPackPathText(std::string_view path) {
  return IsValidUtf8(path) && path.find('\0') == std::string_view::npos;
}

}  // namespace quarzel::tape
