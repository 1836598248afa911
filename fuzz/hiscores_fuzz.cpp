// Any bytes as a hiscore file: the table reads, a qualifying result is
// entered with a name made of the same bytes, and the file then holds
// exactly the table that was shown, followed by what it held past it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "persist/hiscores.h"
#include "world/text_codec.h"

using namespace quarzel;

namespace {

void CheckNames(const HiscoreTable& table) {
  for (const HiscoreEntry& e : table.entries) fuzz::Check(IsValidUtf8(e.name), "a hiscore name is UTF-8");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::WriteBytes(fuzz::ScratchPath() / "pack.quarzel.hs", bytes);

  // The name the player types: the start of the input, as UTF-8.
  fuzz::FuzzGame fuzzGame(DecodeText(bytes.substr(0, 300)));
  Game& game = fuzzGame.game;
  game.world.packPath = "pack.quarzel";
  ShowHiscoreTable(game);
  fuzz::Check(fuzzGame.ui.shown.has_value(), "the table is shown");
  const HiscoreTable read = *fuzzGame.ui.shown;
  CheckNames(read);

  const auto best = std::max_element(read.entries.begin(), read.entries.end(),
                                     [](const HiscoreEntry& a, const HiscoreEntry& b) { return a.score < b.score; });
  if (best->score == std::numeric_limits<std::int32_t>::max()) return 0;
  game.world.score = best->score + 1;
  RecordHiscore(game);
  const HiscoreTable recorded = *fuzzGame.ui.shown;
  CheckNames(recorded);
  fuzz::Check(recorded.entries[0].score == game.world.score, "the best result comes first");
  // Five whole entries, then whatever the file held past them, kept as it was.
  const std::optional<std::string> after = fuzz::ReadBytes(HiscoreFile(game));
  fuzz::Check(after && after->size() == std::max<std::size_t>(bytes.size(), 1280), "the file holds five whole entries");
  fuzz::Check(after->substr(1280) == bytes.substr(std::min<std::size_t>(bytes.size(), 1280)), "the tail is kept");

  ShowHiscoreTable(game);
  const HiscoreTable reread = *fuzzGame.ui.shown;
  for (std::size_t k = 0; k < reread.entries.size(); ++k) {
    fuzz::Check(reread.entries[k].name == recorded.entries[k].name, "a name reads back as it was shown");
    fuzz::Check(reread.entries[k].score == recorded.entries[k].score, "a score reads back as it was shown");
  }
  return 0;
}
