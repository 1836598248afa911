#pragma once

#include <QString>
#include <filesystem>
#include <string_view>

namespace quarzel::desktop {

// The file of an asset in the data folder (the program folder, where the
// build puts the assets).
QString AssetPath(const std::filesystem::path& dataFolder, std::string_view relative);

}  // namespace quarzel::desktop
