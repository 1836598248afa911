#pragma once

#include <QImage>
#include <filesystem>
#include <string_view>

namespace quarzel::desktop {

// The picture of an asset in the data folder (the program folder, where the
// build puts the assets); a null image when it is missing, cannot be read
// or is no ordinary file (a pipe or a device would hang the start).
QImage LoadAssetImage(const std::filesystem::path& dataFolder, std::string_view relative);

}  // namespace quarzel::desktop
