#pragma once

#include <string_view>
#include <vector>

#include "synth.h"

namespace quarzel::sfx {

// One sound of the game: its file name in the sound folder and its synthesis.
struct Recipe {
  std::string_view file;
  Samples (*make)();
};

// All twelve sounds, in a fixed order.
const std::vector<Recipe>& AllRecipes();

}  // namespace quarzel::sfx
