// Any bytes as a pack for the level chooser: the list and the previews stay
// within their bounds, and every listed level is one the loader finds.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/level_loading.h"
#include "fuzz_support.h"
#include "world/level_list.h"
#include "world/text_codec.h"

using namespace quarzel;

namespace {

void CheckPreview(const LevelPreview& preview) {
  fuzz::Check(preview.lines.size() <= static_cast<std::size_t>(kPreviewRows), "the preview keeps what the box shows");
  // rows may exceed lines.size(): lines is capped at kPreviewRows, while rows is not held to that
  // cap here.
  fuzz::Check(preview.rows >= static_cast<int>(preview.lines.size()), "every kept line is a row");
  for (const std::vector<TileKind>& line : preview.lines) {
    fuzz::Check(line.size() <= static_cast<std::size_t>(kPreviewColumns), "a preview row fits the box");
    fuzz::Check(static_cast<int>(line.size()) <= preview.widest, "the widest line is the widest");
    for (const TileKind kind : line) fuzz::Check(IsDrawable(kind), "a preview cell has a sprite");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path pack = fuzz::ScratchPath() / "list.quarzel";
  fuzz::WriteBytes(pack, {reinterpret_cast<const char*>(data), size});

  const std::vector<std::string> entries = LoadLevelList(pack);
  fuzz::Check(entries.size() <= kMaxListedLevels, "no more entries than level numbers");
  for (const std::string& entry : entries) {
    fuzz::Check(!entry.empty() && IsValidUtf8(entry), "an entry is a UTF-8 text");
  }

  const int listed = static_cast<int>(entries.size());
  for (const int level : {0, 1, 2, 3, listed}) {
    const LevelPreview preview = PreviewLevel(level, pack);
    CheckPreview(preview);
    if (level >= 1 && level <= listed) {
      fuzz::Check(PreviewCaption(entries[static_cast<std::size_t>(level - 1)], preview).ends_with(" )"),
                  "the caption ends with the size");
    }
  }

  fuzz::FuzzGame fuzzGame;
  for (const int level : {1, 2, 3, listed}) {
    if (level < 1 || level > listed) continue;
    LoadLevel(fuzzGame.game, static_cast<std::int16_t>(level), PathToUtf8(pack));
    fuzz::Check(fuzzGame.game.world.gameState == GameState::Playing, "a listed level loads");
  }
  return 0;
}
