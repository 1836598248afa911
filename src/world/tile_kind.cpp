#include "world/tile_kind.h"

namespace quarzel {

TileKind TileForExactLetter(char letter) {
  switch (letter) {
    case '#': return TileKind::SteelWall;
    case 'w': return TileKind::BrickWall;
    case 'e': return TileKind::ExitClosed;
    case '7': return TileKind::Crystal;
    case '*': return TileKind::Player;
    case 'o': return TileKind::Boulder;
    case '.': return TileKind::Dirt;
    case '%': return TileKind::Crawler;
    case '!': return TileKind::Butterfly;
    case 'x': return TileKind::Amoeba;
    case 'm': return TileKind::MagicWallDormant;
    case '=': return TileKind::GrowingWallH;
    case '|': return TileKind::GrowingWallV;
    case '<': return TileKind::ArrowLeft;
    case '>': return TileKind::ArrowRight;
    case '^': return TileKind::ArrowUp;
    case 'v': return TileKind::ArrowDown;
    default: return TileKind::Empty;
  }
}

TileKind TileForLetter(char letter) {
  // Only ASCII letters fold; bytes of other scripts stay as they are.
  if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  return TileForExactLetter(letter);
}

char DumpCharFor(TileKind kind) {
  switch (kind) {
    case TileKind::Empty: return ' ';
    case TileKind::Dirt: return '.';
    case TileKind::SteelWall: return '#';
    case TileKind::BrickWall: return 'w';
    case TileKind::ExitClosed: return 'e';
    case TileKind::ExitOpen: return 'E';
    case TileKind::Boulder: return 'o';
    case TileKind::Crystal: return '7';
    case TileKind::Amoeba: return 'x';
    case TileKind::Crawler: return '%';
    case TileKind::Butterfly: return '!';
    case TileKind::Explosion: return '&';
    case TileKind::MagicWallDormant: return 'm';
    case TileKind::MagicWallActive: return 'M';
    case TileKind::GrowingWallH: return '=';
    case TileKind::GrowingWallV: return '|';
    case TileKind::ArrowLeft: return '<';
    case TileKind::ArrowRight: return '>';
    case TileKind::ArrowUp: return '^';
    case TileKind::ArrowDown: return 'v';
    case TileKind::Player: return '*';
    default: return '?';
  }
}

}  // namespace quarzel
