/*
 * Reads the whole asset into memory through the regular-file stream, then lets Qt recognise the
 * picture format from the bytes, with no file name to guide it.
 */
#include "desktop/asset_path.h"

#include <iterator>
#include <string>

#include "world/regular_file.h"

namespace quarzel::desktop {

QImage LoadAssetImage(const std::filesystem::path& dataFolder, std::string_view relative) {
  RegularFileInput in(dataFolder / relative);
  if (!in.IsOpen()) return {};
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  if (in.ReadError() != 0) return {};
  return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
}

}  // namespace quarzel::desktop
