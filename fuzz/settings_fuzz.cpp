// Any bytes as the settings file give a pack path; any text as a pack path
// is stored so that the next start reads back the same file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/progression.h"
#include "fuzz_support.h"
#include "persist/settings.h"
#include "world/text_codec.h"

using namespace quarzel;

namespace {

// The one kind of path the one-line format cannot hold: a comma makes the
// value quoted, and a quote inside ends it.
bool Storable(std::string_view path) {
  const bool holdsLineEnd = path.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
  const bool quoteAndComma = path.find('"') != std::string_view::npos && path.find(',') != std::string_view::npos;
  return !path.empty() && IsValidUtf8(path) && !holdsLineEnd && !quoteAndComma;
}

std::filesystem::path FileNamed(const Game& game, const std::string& packPath) {
  return game.ResolveInProgramFolder(packPath).lexically_normal();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path settings = fuzz::ScratchPath() / "quarzel.ini";

  fuzz::WriteBytes(settings, bytes);
  fuzz::FuzzGame reader;
  reader.game.folders.settings = settings;
  StartUp(reader.game, "");
  const std::string& read = reader.game.world.packPath;
  fuzz::Check(!read.empty(), "the settings file always gives a pack");
  fuzz::Check(IsValidUtf8(read), "the stored pack path is read as UTF-8");
  fuzz::Check(read.find_first_of("\r\n") == std::string::npos, "the stored pack path is one line");

  if (!Storable(bytes)) return 0;
  fuzz::FuzzGame writer;
  writer.game.folders.settings = settings;
  writer.game.world.packPath = std::string(bytes);
  fuzz::Check(ShutDown(writer.game).ok(), "the settings file can be written");
  fuzz::FuzzGame next;
  next.game.folders.settings = settings;
  StartUp(next.game, "");
  fuzz::Check(FileNamed(next.game, next.game.world.packPath) == FileNamed(writer.game, writer.game.world.packPath),
              "the next start opens the pack that was stored");
  return 0;
}
