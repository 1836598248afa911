#include "stress_level.h"

#include <array>
#include <cstddef>
#include <fstream>

namespace quarzel::bench {
namespace {

// The cave below the player's corridor is tiled with rooms of 11 x 14
// cells, each walled with brick on its right and bottom; 18 x 14 rooms fill
// columns 2..199 and rows 4..199.
constexpr int kRoomWidth = 11;
constexpr int kRoomHeight = 14;
constexpr int kRoomsAcross = (kStressWidth - 2) / kRoomWidth;
constexpr int kRoomsDown = (kStressHeight - 4) / kRoomHeight;
static_assert(kRoomsAcross * kRoomWidth == kStressWidth - 2);
static_assert(kRoomsDown * kRoomHeight == kStressHeight - 4);

using Room = std::array<const char*, kRoomHeight>;

// Boulders and crystals fall onto enemies and roll off bricks and each other.
constexpr Room kRockfall = {
    "o7o7o7o7o7w",  //
    "7o7o7o7o7ow",  //
    "          w",  //
    "          w",  //
    "          w",  //
    " %ww  !ww w",  //
    "          w",  //
    "          w",  //
    " o   7  o w",  //
    " w   w  w w",  //
    "          w",  //
    "  !    %  w",  //
    "..........w",  //
    "wwwwwwwwwww",
};

// Enemies follow the walls of pillars for ever.
constexpr Room kEnemyLoops = {
    "          w",  //
    "   %  !   w",  //
    "  wwwwww  w",  //
    "  w....w  w",  //
    "  w.7o.w  w",  //
    "  wwwwww  w",  //
    "   !  %   w",  //
    "          w",  //
    "          w",  //
    "   ##%    w",  //
    "  !##     w",  //
    "          w",  //
    "          w",  //
    "wwwwwwwwwww",
};

// Amoeba spreads through dirt towards enemies in corridors.
constexpr Room kAmoeba = {
    "..........w",  //
    ".x......x.w",  //
    "..%    ...w",  //
    "..........w",  //
    "......x...w",  //
    "..x.......w",  //
    "...  !   .w",  //
    "..........w",  //
    ".x......x.w",  //
    "..........w",  //
    ".   %   ..w",  //
    "....x.....w",  //
    "..........w",  //
    "wwwwwwwwwww",
};

// Growing walls fill an open room while arrows fly across it.
constexpr Room kWallsAndArrows = {
    "          w",  //
    "  =       w",  //
    "       |  w",  //
    " >        w",  //
    "        < w",  //
    "    ^     w",  //
    "          w",  //
    "  v       w",  //
    "     =    w",  //
    " |        w",  //
    "      >   w",  //
    "   <      w",  //
    "          w",  //
    "wwwwwwwwwww",
};

// Objects fall through magic walls and come out changed; an exit waits.
constexpr Room kMagic = {
    "o7o7o7o7o7w",  //
    "          w",  //
    "          w",  //
    "mmmmmmmmmmw",  //
    "          w",  //
    "          w",  //
    "%        !w",  //
    "          w",  //
    "o o o o o w",  //
    "          w",  //
    "mmmmmmmmmmw",  //
    "          w",  //
    "   e      w",  //
    "wwwwwwwwwww",
};

constexpr std::array<const Room*, 5> kRooms = {&kRockfall, &kEnemyLoops, &kAmoeba, &kWallsAndArrows, &kMagic};

// Neighbouring rooms differ across and down, so every part of the cave
// holds every kind of room.
const Room& RoomAt(int across, int down) {
  return *kRooms[static_cast<std::size_t>(across + 2 * down) % kRooms.size()];
}

std::string SteelRow() {
  return std::string(kStressWidth, '#');
}

}  // namespace

std::string StressPackText() {
  std::string text = ";name=Stress\r\n";
  const auto addRow = [&](const std::string& row) { text += row + "\r\n"; };
  addRow(SteelRow());
  // The player's corridor: dirt to dig for the whole width.
  addRow("#*" + std::string(kStressWidth - 3, '.') + "#");
  addRow(SteelRow());
  for (int down = 0; down < kRoomsDown; ++down) {
    for (int line = 0; line < kRoomHeight; ++line) {
      std::string row = "#";
      for (int across = 0; across < kRoomsAcross; ++across) row += RoomAt(across, down)[static_cast<std::size_t>(line)];
      addRow(row + "#");
    }
  }
  addRow(SteelRow());
  return text;
}

bool WriteStressPack(const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  out << StressPackText();
  return static_cast<bool>(out.flush());
}

}  // namespace quarzel::bench
