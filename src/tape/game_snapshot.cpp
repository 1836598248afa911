/*
 * Copies a game's lasting state into a plain record and back, and turns that record into bytes and
 * back. Saving runs TakeSnapshot, then WriteSnapshot; restoring runs ReadSnapshot, then
 * ApplySnapshot. Checking happens on the reading side alone: ReadSnapshot hands out a record only
 * after the range and cell checks, and ApplySnapshot copies without testing. The four cell arrays
 * share one order, so an index means the same cell in each.
 */
#include "tape/game_snapshot.h"

#include <cmath>

#include "tape/tape_format.h"
#include "world/text_codec.h"

namespace quarzel::tape {
namespace {

// Cells in one array, including the margin around the level area; each array of a successfully
// read snapshot has exactly this length.
constexpr std::size_t kCellCount = static_cast<std::size_t>(kGridSpan) * kGridSpan;
constexpr int kPlayerFrames = 4;
constexpr std::int32_t kMaxScore = 1'000'000'000;
constexpr std::int32_t kMaxLives = 1'000'000;
constexpr int kMaxViewPixels = kMaxLevelSize * kCellSize;

// Flattens the array with y in the outer loop and x in the inner one. PutCells and CellsAreSound
// walk the same way, so changing the order here alone would misplace cells.
template <typename T, typename Convert>
std::vector<std::int16_t> CellsOf(const CellArray<T>& cells, Convert convert) {
  std::vector<std::int16_t> out;
  out.reserve(kCellCount);
  for (int y = kGridLow; y <= kGridHigh; ++y) {
    for (int x = kGridLow; x <= kGridHigh; ++x) out.push_back(convert(cells(x, y)));
  }
  return out;
}

// Needs at least kCellCount values, since the index is not checked against the vector's size.
// ReadCells gives that many unless the reader has failed.
template <typename T, typename Convert>
void PutCells(const std::vector<std::int16_t>& values, CellArray<T>& cells, Convert convert) {
  std::size_t i = 0;
  for (int y = kGridLow; y <= kGridHigh; ++y) {
    for (int x = kGridLow; x <= kGridHigh; ++x) cells(x, y) = convert(values[i++]);
  }
}

// Runs of equal values: a varint count, then the value.
void WriteCells(const std::vector<std::int16_t>& values, std::string& out) {
  // The values 5, 5, 5, 2 become the pairs (3, 5) and (1, 2), so long stretches of equal cells
  // shrink to a few bytes.
  for (std::size_t i = 0; i < values.size();) {
    std::size_t end = i + 1;
    while (end < values.size() && values[end] == values[i]) ++end;
    PutVarint(out, end - i);
    PutSignedVarint(out, values[i]);
    i = end;
  }
}

std::vector<std::int16_t> ReadCells(ByteReader& in) {
  std::vector<std::int16_t> values;
  values.reserve(kCellCount);
  while (!in.Failed() && values.size() < kCellCount) {
    const std::uint64_t run = in.Varint();
    const std::int64_t value = in.SignedVarint();
    // A run of 0 would add nothing, and one longer than the space left would overfill the array.
    // Comparing with the remainder avoids an addition that could wrap for a huge run. The value is
    // tested before the cast below narrows it to 16 bits.
    if (run == 0 || run > kCellCount - values.size() || value < INT16_MIN || value > INT16_MAX) in.Fail();
    if (in.Failed()) break;
    values.insert(values.end(), static_cast<std::size_t>(run), static_cast<std::int16_t>(value));
  }
  return values;
}

bool InRange(std::int64_t value, std::int64_t low, std::int64_t high) {
  return value >= low && value <= high;
}

bool InLevelArea(int x, int y) {
  return InRange(x, 1, kMaxLevelSize) && InRange(y, 1, kMaxLevelSize);
}

// A cell the rules may find between two steps: a drawable code, or an arrow
// marker left by an arrow pass that killed the player.
bool IsCellBetweenSteps(std::int16_t code) {
  const TileKind kind = KindOf(code);
  return IsDrawable(kind) || kind == TileKind::MovedArrowDown || kind == TileKind::MovedArrowUp ||
         kind == TileKind::MovedArrowRight || kind == TileKind::MovedArrowLeft;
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
      // A heading uses one axis at most: (0, 0), (1, 0) and (0, -1) pass, (1, 1) does not.
      if (!InRange(s.headingX[i], -1, 1) || !InRange(s.headingY[i], -1, 1) ||
          (s.headingX[i] != 0 && s.headingY[i] != 0) || (!inside && (s.headingX[i] != 0 || s.headingY[i] != 0))) {
        return Failure{"an enemy of the world has an unknown heading"};
      }
    }
  }
  return Done();
}

bool AllFinite(std::initializer_list<double> values) {
  for (const double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// Accepts every number from 0 up to PlayerDead, so a state added after it in the enum is refused
// until this bound moves too.
bool IsGameState(std::uint8_t value) {
  return value <= static_cast<std::uint8_t>(GameState::PlayerDead);
}

// What a world the rules can run on holds besides its cells.
Result<> ScalarsAreSound(const GameSnapshot& s) {
  const TaskStamps& t = s.stamps;
  // A width and height of 0 together mean no level and skip the size test; 0 by 20 still has to
  // pass it.
  const bool noLevel = s.levelWidth == 0 && s.levelHeight == 0;
  if (!noLevel && (!InRange(s.levelWidth, kMinLevelWidth, kMaxLevelSize) ||
                   !InRange(s.levelHeight, kMinLevelHeight, kMaxLevelSize))) {
    return Failure{"the level's size is out of range"};
  }
  if (!InRange(s.playerX, 0, kMaxLevelSize) || !InRange(s.playerY, 0, kMaxLevelSize) ||
      !InRange(s.playerFacing, -1, 0) || !InRange(s.playerFrame, 0, kPlayerFrames - 1)) {
    return Failure{"the player is out of range"};
  }
  if (!InRange(s.score, 0, kMaxScore) || !InRange(s.lives, -1, kMaxLives)) {
    return Failure{"the score or the lives are out of range"};
  }
  if (!InRange(s.soundState, -1, 1)) {
    return Failure{"the sound setting is unknown"};
  }
  // The reader takes times as raw bits, so an infinity or NaN can get this far; a NaN would make
  // every ordered comparison with it false.
  if (!AllFinite({s.magicWallStart, s.magicWallDuration, t.keyboard, t.explosions, t.animations, t.arrows, t.status,
                  t.contact, t.gravity, t.enemies})) {
    return Failure{"a time of the game is not a number"};
  }
  // The view's corner is 0 or negative while its size is 0 or positive, both bounded by the pixels
  // of the largest level.
  if (!InRange(s.view.left, -kMaxViewPixels, 0) || !InRange(s.view.top, -kMaxViewPixels, 0) ||
      !InRange(s.view.width, 0, kMaxViewPixels) || !InRange(s.view.height, 0, kMaxViewPixels)) {
    return Failure{"the view is out of range"};
  }
  if (!IsValidUtf8(s.packPath) || !IsValidUtf8(s.solutionText) || !IsValidUtf8(s.caption) ||
      !IsValidUtf8(s.unopenablePackReported)) {
    return Failure{"a text of the game is not UTF-8"};
  }
  // Each tile code has its own number of frames: a strip of 4 allows frames 0 to 3.
  for (int code = 0; code < kTileKindCount; ++code) {
    if (!InRange(s.animationFrames[static_cast<std::size_t>(code)], 0, StripFrameCount(code) - 1)) {
      return Failure{"an animation is out of range"};
    }
  }
  // Markers may lie in the margin, so they are tested against the whole grid and not just the
  // level area.
  for (const MarkedCell& c : s.arrowMarkers) {
    if (!InRange(c.x, kGridLow, kGridHigh) || !InRange(c.y, kGridLow, kGridHigh)) {
      return Failure{"a marked cell is out of range"};
    }
  }
  return Done();
}

}  // namespace

// Copies by value, so the snapshot stays as it is while the game runs on. Of the animation table
// it takes just the current frames. The facing, the sound switch and the tile kinds become numbers
// here and turn back in ApplySnapshot.
GameSnapshot TakeSnapshot(const Game& game) {
  const WorldState& w = game.world;
  GameSnapshot s;
  s.levelWidth = w.levelWidth;
  s.levelHeight = w.levelHeight;
  s.playerX = w.playerX;
  s.playerY = w.playerY;
  s.playerFacing = static_cast<std::int16_t>(w.playerFacing);
  s.playerFrame = w.playerFrame;
  s.crystalsNeeded = w.crystalsNeeded;
  s.exitOpened = w.exitOpened;
  s.levelNumber = w.levelNumber;
  s.packPath = w.packPath;
  s.solutionText = w.solutionText;
  s.score = w.score;
  s.lives = w.lives;
  s.gameState = w.gameState;
  s.magicWallStart = w.magicWallStart;
  s.magicWallDuration = w.magicWallDuration;
  for (std::size_t i = 0; i < s.animationFrames.size(); ++i) s.animationFrames[i] = w.animTable[i].frame;
  s.grid = CellsOf(w.grid, [](TileKind kind) { return Code(kind); });
  const auto same = [](std::int16_t value) { return value; };
  s.falling = CellsOf(w.fallingGrid, same);
  s.headingX = CellsOf(w.enemyDirX, same);
  s.headingY = CellsOf(w.enemyDirY, same);
  s.soundState = static_cast<std::int16_t>(game.soundSwitch);
  s.pauseKeptState = game.pauseKeptState;
  s.view = game.view;
  s.stamps = game.stamps;
  s.caption = game.caption;
  s.levelLoaded = game.levelLoaded;
  s.unopenablePackReported = game.unopenablePackReported;
  s.arrowMarkers = game.arrowMarkers.Cells();
  return s;
}

// Casts numbers back to enums and tile kinds unchecked, so the snapshot must come from
// TakeSnapshot or have passed ReadSnapshot. Only the frame of each animation entry is replaced;
// the rest stays as the game has it.
void ApplySnapshot(const GameSnapshot& s, Game& game) {
  WorldState& w = game.world;
  w.levelWidth = s.levelWidth;
  w.levelHeight = s.levelHeight;
  w.playerX = s.playerX;
  w.playerY = s.playerY;
  w.playerFacing = static_cast<Facing>(s.playerFacing);
  w.playerFrame = s.playerFrame;
  w.crystalsNeeded = s.crystalsNeeded;
  w.exitOpened = s.exitOpened;
  w.levelNumber = s.levelNumber;
  w.packPath = s.packPath;
  w.solutionText = s.solutionText;
  w.score = s.score;
  w.lives = s.lives;
  w.gameState = s.gameState;
  w.magicWallStart = s.magicWallStart;
  w.magicWallDuration = s.magicWallDuration;
  for (std::size_t i = 0; i < s.animationFrames.size(); ++i) w.animTable[i].frame = s.animationFrames[i];
  PutCells(s.grid, w.grid, [](std::int16_t code) { return KindOf(code); });
  const auto same = [](std::int16_t value) { return value; };
  PutCells(s.falling, w.fallingGrid, same);
  PutCells(s.headingX, w.enemyDirX, same);
  PutCells(s.headingY, w.enemyDirY, same);
  game.soundSwitch = static_cast<SoundSwitch>(s.soundState);
  game.pauseKeptState = s.pauseKeptState;
  game.view = s.view;
  game.stamps = s.stamps;
  game.SetCaption(s.caption);
  game.levelLoaded = s.levelLoaded;
  game.unopenablePackReported = s.unopenablePackReported;
  for (const MarkedCell& c : s.arrowMarkers) game.arrowMarkers.Add(c.x, c.y);
}

// The order of these calls is the format, as no field names are stored. A field added, dropped or
// moved here needs the same change in ReadSnapshot, or everything after it is read wrongly.
void WriteSnapshot(const GameSnapshot& s, std::string& out) {
  for (const std::int16_t v : {s.levelWidth, s.levelHeight, s.playerX, s.playerY, s.playerFacing, s.playerFrame,
                               s.crystalsNeeded, s.levelNumber}) {
    PutSignedVarint(out, v);
  }
  PutU8(out, s.exitOpened ? 1 : 0);
  PutText(out, s.packPath);
  PutText(out, s.solutionText);
  PutSignedVarint(out, s.score);
  PutSignedVarint(out, s.lives);
  PutU8(out, static_cast<std::uint8_t>(s.gameState));
  PutF64(out, s.magicWallStart);
  PutF64(out, s.magicWallDuration);
  // No count is stored for the frames or the cell arrays: the reader takes both lengths from
  // constants, so changing kTileKindCount or the grid's size changes the format.
  for (const std::int16_t frame : s.animationFrames) PutSignedVarint(out, frame);
  for (const auto* cells : {&s.grid, &s.falling, &s.headingX, &s.headingY}) WriteCells(*cells, out);
  PutSignedVarint(out, s.soundState);
  PutU8(out, static_cast<std::uint8_t>(s.pauseKeptState));
  for (const int v : {s.view.left, s.view.top, s.view.width, s.view.height}) PutSignedVarint(out, v);
  const TaskStamps& t = s.stamps;
  for (const double stamp :
       {t.keyboard, t.explosions, t.animations, t.arrows, t.status, t.contact, t.gravity, t.enemies})
    PutF64(out, stamp);
  PutText(out, s.caption);
  PutU8(out, s.levelLoaded ? 1 : 0);
  PutText(out, s.unopenablePackReported);
  PutVarint(out, s.arrowMarkers.size());
  for (const MarkedCell& c : s.arrowMarkers) {
    PutSignedVarint(out, c.x);
    PutSignedVarint(out, c.y);
  }
}

// Reads on after a problem instead of returning at once: a failed reader gives 0 or empty, and the
// record is judged at the end. The helpers below therefore still assign after failing, but such a
// record is never returned.
Result<GameSnapshot> ReadSnapshot(ByteReader& in) {
  GameSnapshot s;
  const auto small = [&](auto& field) {
    const std::int64_t v = in.SignedVarint();
    // Test before narrowing: 65537 cast straight to 16 bits would become 1 and look valid.
    if (!InRange(v, INT16_MIN, INT16_MAX)) in.Fail();
    field = static_cast<std::int16_t>(v);
  };
  const auto number = [&](std::int32_t& field) {
    const std::int64_t v = in.SignedVarint();
    if (!InRange(v, INT32_MIN, INT32_MAX)) in.Fail();
    field = static_cast<std::int32_t>(v);
  };
  const auto flag = [&](bool& field) {
    const std::uint8_t v = in.U8();
    if (v > 1) in.Fail();
    field = v == 1;
  };
  const auto state = [&](GameState& field) {
    const std::uint8_t v = in.U8();
    if (!IsGameState(v)) in.Fail();
    field = static_cast<GameState>(v);
  };
  for (std::int16_t* v : {&s.levelWidth, &s.levelHeight, &s.playerX, &s.playerY, &s.playerFacing, &s.playerFrame,
                          &s.crystalsNeeded, &s.levelNumber}) {
    small(*v);
  }
  flag(s.exitOpened);
  s.packPath = in.Text(kMaxTextBytes);
  s.solutionText = in.Text(kMaxTextBytes);
  number(s.score);
  number(s.lives);
  state(s.gameState);
  s.magicWallStart = in.F64();
  s.magicWallDuration = in.F64();
  for (std::int16_t& frame : s.animationFrames) small(frame);
  for (auto* cells : {&s.grid, &s.falling, &s.headingX, &s.headingY}) *cells = ReadCells(in);
  small(s.soundState);
  state(s.pauseKeptState);
  for (int* v : {&s.view.left, &s.view.top, &s.view.width, &s.view.height}) number(*v);
  TaskStamps& t = s.stamps;
  for (double* stamp :
       {&t.keyboard, &t.explosions, &t.animations, &t.arrows, &t.status, &t.contact, &t.gravity, &t.enemies}) {
    *stamp = in.F64();
  }
  s.caption = in.Text(kMaxTextBytes);
  flag(s.levelLoaded);
  s.unopenablePackReported = in.Text(kMaxTextBytes);
  const std::uint64_t markers = in.Varint();
  // This limit and the Failed test in the loop keep a damaged count from growing the list without
  // bound.
  if (markers > kMaxMarkedCells) in.Fail();
  for (std::uint64_t i = 0; i < markers && !in.Failed(); ++i) {
    MarkedCell c;
    small(c.x);
    small(c.y);
    s.arrowMarkers.push_back(c);
  }
  // This must come before the checks below: CellsAreSound indexes all four arrays up to
  // kCellCount, and they are sure to be that long only when no read failed.
  if (in.Failed()) return Failure{"the game's state at the start is cut short or damaged"};
  if (Result<> sound = ScalarsAreSound(s); !sound) return Failure{sound.error()};
  if (Result<> sound = CellsAreSound(s); !sound) return Failure{sound.error()};
  return s;
}

}  // namespace quarzel::tape
