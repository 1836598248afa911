#include "tape/game_snapshot.h"

#include <type_traits>

#include "tape/snapshot_checks.h"
#include "tape/tape_format.h"

namespace quarzel::tape {
namespace {

constexpr std::size_t kCellCount = static_cast<std::size_t>(kGridSpan) * kGridSpan;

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

// Accepts every number from 0 up to PlayerDead, so a state added after it in the enum is refused
// until this bound moves too.
bool IsGameState(std::uint8_t value) {
  return value <= static_cast<std::uint8_t>(GameState::PlayerDead);
}

}  // namespace

GameSnapshot TakeSnapshot(const Game& game) {
  const WorldState& w = game.world;
  GameSnapshot s;
  static_cast<WorldScalars&>(s) = w.Scalars();
  s.packPath = w.packPath;
  s.solutionText = w.solutionText;
  s.animationFrames = w.Frames();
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

void ApplySnapshot(const GameSnapshot& s, Game& game) {
  WorldState& w = game.world;
  w.Scalars() = s;
  w.packPath = s.packPath;
  w.solutionText = s.solutionText;
  w.SetFrames(s.animationFrames);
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
  game.arrowMarkers.Clear();
  for (const MarkedCell& c : s.arrowMarkers) game.arrowMarkers.Add(c.x, c.y);
}

void WriteSnapshot(const GameSnapshot& s, std::string& out) {
  for (const std::int16_t v :
       {s.levelWidth, s.levelHeight, s.playerX, s.playerY, static_cast<std::int16_t>(s.playerFacing), s.playerFrame,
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
  for (const std::int16_t frame : s.animationFrames) PutSignedVarint(out, frame);
  for (const auto* cells : {&s.grid, &s.falling, &s.headingX, &s.headingY}) WriteCells(*cells, out);
  PutSignedVarint(out, s.soundState);
  PutU8(out, static_cast<std::uint8_t>(s.pauseKeptState));
  for (const int v : {s.view.left, s.view.top, s.view.width, s.view.height}) PutSignedVarint(out, v);
  for (const double stamp : s.stamps) PutF64(out, stamp);
  PutText(out, s.caption);
  PutU8(out, s.levelLoaded ? 1 : 0);
  PutText(out, s.unopenablePackReported);
  PutVarint(out, s.arrowMarkers.size());
  for (const MarkedCell& c : s.arrowMarkers) {
    PutSignedVarint(out, c.x);
    PutSignedVarint(out, c.y);
  }
}

Result<GameSnapshot> ReadSnapshot(ByteReader& in) {
  GameSnapshot s;
  const auto small = [&](auto& field) {
    const std::int64_t v = in.SignedVarint();
    if (!InRange(v, INT16_MIN, INT16_MAX)) in.Fail();
    field = static_cast<std::remove_reference_t<decltype(field)>>(v);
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
  for (std::int16_t* v : {&s.levelWidth, &s.levelHeight, &s.playerX, &s.playerY}) small(*v);
  small(s.playerFacing);
  for (std::int16_t* v : {&s.playerFrame, &s.crystalsNeeded, &s.levelNumber}) small(*v);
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
  for (double& stamp : s.stamps) stamp = in.F64();
  s.caption = in.Text(kMaxTextBytes);
  flag(s.levelLoaded);
  s.unopenablePackReported = in.Text(kMaxTextBytes);
  const std::uint64_t markers = in.Varint();
  if (markers > kMaxMarkedCells) in.Fail();
  for (std::uint64_t i = 0; i < markers && !in.Failed(); ++i) {
    MarkedCell c;
    small(c.x);
    small(c.y);
    s.arrowMarkers.push_back(c);
  }
  if (in.Failed()) return Failure{"the game's state at the start is cut short or damaged"};
  if (Result<> sound = CheckSnapshot(s); !sound) return Failure{sound.error()};
  return s;
}

}  // namespace quarzel::tape
