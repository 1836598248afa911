#pragma once

#include <cstdint>
#include <optional>

namespace quarzel {

// A cell code. Codes 0..19 have sprite strips; the player's cell holds 100.
// The pass markers are values a rule task writes into the grid while one of
// its passes is under way, so that a thing it has just handled is not handled
// again in the same scan.
enum class TileKind : std::int16_t {
  Empty = 0,
  Dirt = 1,
  SteelWall = 2,
  BrickWall = 3,
  ExitClosed = 4,
  ExitOpen = 5,
  Boulder = 6,
  Crystal = 7,
  Amoeba = 8,
  Crawler = 9,
  Butterfly = 10,
  Explosion = 11,
  MagicWallDormant = 12,
  MagicWallActive = 13,
  GrowingWallH = 14,
  GrowingWallV = 15,
  ArrowLeft = 16,
  ArrowRight = 17,
  ArrowUp = 18,
  ArrowDown = 19,
  Player = 100,

  // Pass markers.
  MovedArrowDown = 500,
  MovedArrowUp = 700,
  MovedArrowRight = 800,
  GrownWallV = 809,
  MovedCrawler = 888,
  MovedArrowLeft = 900,
  GrownWallH = 908,
  MovedCrystal = 992,  // 999 - Crystal
  MovedBoulder = 993,  // 999 - Boulder
  MovedButterfly = 999,
};

inline constexpr int kTileKindCount = 20;  // codes 0..19, each with a strip

constexpr std::int16_t Code(TileKind kind) {
  return static_cast<std::int16_t>(kind);
}
constexpr TileKind KindOf(int code) {
  return static_cast<TileKind>(code);
}

// True for the codes 0..19 and the player, i.e. anything but a pass marker.
constexpr bool IsDrawable(TileKind kind) {
  const int code = Code(kind);
  return (code >= 0 && code < kTileKindCount) || kind == TileKind::Player;
}

// Frame count of every code 0..19: digit i is the count of code i.
inline constexpr char kFrameCountText[] = "00000009644402000000";

// Boulders and crystals: the things that fall and roll.
constexpr bool IsObject(TileKind kind) {
  return kind == TileKind::Boulder || kind == TileKind::Crystal;
}

// Crawlers and butterflies: the things that follow the walls.
constexpr bool IsEnemy(TileKind kind) {
  return kind == TileKind::Crawler || kind == TileKind::Butterfly;
}

// The cell code of a map letter as the level loader reads it (letters are
// folded to lower case first; anything unknown is Empty).
TileKind TileForLetter(char letter);

// The same table without case folding, as the level chooser's preview reads it.
TileKind TileForExactLetter(char letter);

// The character the headless runner prints for a cell; '?' for a pass marker.
char DumpCharFor(TileKind kind);

}  // namespace quarzel
