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

// What the game knows of each kind of cell, in one place: the loader, the
// runner, the pack checker, the canvas and the art tools all read it.
struct TileTraits {
  TileKind kind;
  char letter;                    // in a level's map (lower case); '\0': none
  char dumpChar;                  // in the headless runner's dump
  const char* name;               // in the pack checker's messages; nullptr: no map letter
  std::int16_t frames;            // of its animation; 0: still (its strip still holds one frame)
  bool object;                    // falls and rolls: boulders and crystals
  bool enemy;                     // follows the walls: crawlers and butterflies
  bool arrow;                     // is pushed and moved by the arrow pass
  bool slippery;                  // objects roll off it
  bool steps;                     // takes gravity steps: debris, amoeba and the objects
  const char* label = nullptr;    // in the level editor's palette; nullptr: no map letter
  const char* labelEn = nullptr;  // the same in English
};

// Codes 0..19, in code order.
inline constexpr TileTraits kTileTable[kTileKindCount] = {
    {TileKind::Empty, ' ', ' ', "empty space", 0, false, false, false, false, false, "Пусто", "Empty"},
    {TileKind::Dirt, '.', '.', "dirt", 0, false, false, false, false, false, "Земля", "Dirt"},
    {TileKind::SteelWall, '#', '#', "steel wall", 0, false, false, false, true, false, "Стальная стена", "Steel wall"},
    {TileKind::BrickWall, 'w', 'w', "brick wall", 0, false, false, false, true, false, "Кирпичная стена", "Brick wall"},
    {TileKind::ExitClosed, 'e', 'e', "an exit", 0, false, false, false, false, false, "Выход", "Exit"},
    {TileKind::ExitOpen, '\0', 'E', nullptr, 0, false, false, false, false, false},
    {TileKind::Boulder, 'o', 'o', "a boulder", 0, true, false, false, true, true, "Валун", "Boulder"},
    {TileKind::Crystal, '7', '7', "a crystal", 9, true, false, false, true, true, "Кристалл", "Crystal"},
    {TileKind::Amoeba, 'x', 'x', "amoeba", 6, false, false, false, false, true, "Амёба", "Amoeba"},
    {TileKind::Crawler, '%', '%', "a crawler", 4, false, true, false, false, false, "Ползун", "Crawler"},
    {TileKind::Butterfly, '!', '!', "a butterfly", 4, false, true, false, false, false, "Бабочка", "Butterfly"},
    {TileKind::Explosion, '\0', '&', nullptr, 4, false, false, false, false, true},
    {TileKind::MagicWallDormant, 'm', 'm', "a magic wall", 0, false, false, false, false, false, "Волшебная стена",
     "Magic wall"},
    {TileKind::MagicWallActive, '\0', 'M', nullptr, 2, false, false, false, false, false},
    {TileKind::GrowingWallH, '=', '=', "a growing wall", 0, false, false, false, false, false, "Стена, растущая вбок",
     "Wall growing sideways"},
    {TileKind::GrowingWallV, '|', '|', "a growing wall", 0, false, false, false, false, false,
     "Стена, растущая вверх и вниз", "Wall growing up and down"},
    {TileKind::ArrowLeft, '<', '<', "an arrow", 0, false, false, true, false, false, "Стрела влево", "Arrow left"},
    {TileKind::ArrowRight, '>', '>', "an arrow", 0, false, false, true, false, false, "Стрела вправо", "Arrow right"},
    {TileKind::ArrowUp, '^', '^', "an arrow", 0, false, false, true, false, false, "Стрела вверх", "Arrow up"},
    {TileKind::ArrowDown, 'v', 'v', "an arrow", 0, false, false, true, false, false, "Стрела вниз", "Arrow down"},
};

// The player's cell; its two strips (facing left and right) hold four frames.
inline constexpr TileTraits kPlayerTraits = {
    TileKind::Player, '*', '*', "the player", 4, false, false, false, false, false, "Игрок", "Player"};

// Any pass marker.
inline constexpr TileTraits kPassMarkerTraits = {TileKind::Empty, '\0',  '?',   nullptr, 0,
                                                 false,           false, false, false,   false};

constexpr const TileTraits& Traits(TileKind kind) {
  const int code = Code(kind);
  if (code >= 0 && code < kTileKindCount) return kTileTable[code];
  return kind == TileKind::Player ? kPlayerTraits : kPassMarkerTraits;
}

namespace tile_traits {

// The codes 0..19 whose traits have `Trait`, one bit each: the rules test
// these traits in their inner loops, and a shift costs less than a load from
// the table.
template <bool TileTraits::*Trait>
constexpr std::uint32_t CodesWith() {
  static_assert(kTileKindCount <= 32, "one bit a code");
  static_assert(!(kPlayerTraits.*Trait) && !(kPassMarkerTraits.*Trait), "only codes 0..19 may have the trait");
  std::uint32_t codes = 0;
  for (int code = 0; code < kTileKindCount; ++code) {
    if (kTileTable[code].*Trait) codes |= 1u << code;
  }
  return codes;
}

// The codes of Kinds, one bit each, to hold beside those of a trait.
template <TileKind... Kinds>
constexpr std::uint32_t CodesOf() {
  static_assert(((Code(Kinds) >= 0 && Code(Kinds) < kTileKindCount) && ...), "only codes 0..19");
  return ((std::uint32_t{1} << Code(Kinds)) | ...);
}

template <bool TileTraits::*Trait>
constexpr bool Has(TileKind kind) {
  constexpr std::uint32_t codes = CodesWith<Trait>();
  const auto code = static_cast<std::uint16_t>(Code(kind));  // a negative code becomes too large
  return code < kTileKindCount && ((codes >> code) & 1u) != 0;
}

}  // namespace tile_traits

constexpr bool IsObject(TileKind kind) {
  return tile_traits::Has<&TileTraits::object>(kind);
}
constexpr bool IsEnemy(TileKind kind) {
  return tile_traits::Has<&TileTraits::enemy>(kind);
}
constexpr bool IsArrow(TileKind kind) {
  return tile_traits::Has<&TileTraits::arrow>(kind);
}
constexpr bool IsSlippery(TileKind kind) {
  return tile_traits::Has<&TileTraits::slippery>(kind);
}

// The cell code of a map letter as the level loader reads it (letters are
// folded to lower case first; anything unknown is Empty).
TileKind TileForLetter(char letter);

// The same table without case folding, as the level chooser's preview reads it.
TileKind TileForExactLetter(char letter);

// The character the headless runner prints for a cell; '?' for a pass marker.
constexpr char DumpCharFor(TileKind kind) {
  return Traits(kind).dumpChar;
}

}  // namespace quarzel
