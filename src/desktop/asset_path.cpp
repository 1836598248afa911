#include "desktop/asset_path.h"

#include "world/text_codec.h"

namespace quarzel::desktop {

QString AssetPath(const std::filesystem::path& dataFolder, std::string_view relative) {
  return QString::fromStdString(PathToUtf8(dataFolder / relative));
}

}  // namespace quarzel::desktop
