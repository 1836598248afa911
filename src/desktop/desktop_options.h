#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quarzel::desktop {

// The desktop game's own options, given before the pack path: --zoom N,
// --fullscreen and --practice hold for one run; --language CODE and
// --view fill|fixed are kept as the preferences.
struct DesktopOptions {
  std::optional<int> zoom;
  bool fullScreen = false;
  bool practice = false;
  std::optional<std::string> language;     // "" for Russian
  std::optional<bool> fillView;            // --view fill: true, --view fixed: false
  std::vector<std::string> packArguments;  // the rest: the words of the pack path
  std::string error;                       // set when an option is wrong
};

// Reads the options at the front of the arguments (the program's name not
// included); "--" ends them, so a pack named like an option can be opened.
DesktopOptions ParseDesktopOptions(const std::vector<std::string>& arguments);

}  // namespace quarzel::desktop
