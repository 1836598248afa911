// Any bytes as a level pack: levels 0 to 3 load or report that there is no
// such level, and leave a world the rules can run on.

#include <cstddef>
#include <cstdint>

#include "app/level_loading.h"
#include "fuzz_support.h"
#include "world/text_codec.h"

using namespace quarzel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path pack = fuzz::ScratchPath() / "pack.quarzel";
  fuzz::WriteBytes(pack, {reinterpret_cast<const char*>(data), size});
  fuzz::FuzzGame fuzzGame;
  Game& game = fuzzGame.game;
  game.world.packPath = PathToUtf8(pack);
  for (std::int16_t level = 0; level <= 3; ++level) {
    LoadLevel(game, level, game.world.packPath);
    fuzz::CheckLoaded(fuzzGame);
  }
  return 0;
}
