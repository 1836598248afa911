#pragma once

#include <string>

#include "core/ports.h"

namespace quarzel {

// The pictures the game reads and the art tool writes, and their sizes.

// The file of a sprite strip in the "sprites" folder: "pic00.png" to
// "pic19.png" for the cell codes, "plr0.png" and "plr1.png" for the player
// facing left and right.
std::string SpriteFileName(int strip);

struct IconSize {
  int width;
  int height;
};

// The status bar's icons, in the "icons" folder.
inline constexpr char kStatusCrystalIcon[] = "status_crystal.png";
inline constexpr IconSize kStatusCrystalIconSize = {24, 24};
inline constexpr char kStatusPlayerIcon[] = "status_player.png";
inline constexpr IconSize kStatusPlayerIconSize = {20, 24};

}  // namespace quarzel
