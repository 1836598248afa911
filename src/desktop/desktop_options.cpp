#include "desktop/desktop_options.h"

#include "desktop/language.h"
#include "desktop/zoom.h"

namespace quarzel::desktop {
namespace {

// Takes a single character only, so "12" and "" are refused before text[0] is read; "3" gives '3'
// - '0' = 3.
std::optional<int> ZoomValue(const std::string& text) {
  if (text.size() != 1 || text[0] < '0' + kMinZoom || text[0] > '0' + kMaxZoom) return std::nullopt;
  return text[0] - '0';
}

}  // namespace

DesktopOptions ParseDesktopOptions(const std::vector<std::string>& arguments) {
  DesktopOptions options;
  std::size_t i = 0;
  for (; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--") {
      ++i;
      break;
    }
    if (argument == "--fullscreen") {
      options.fullScreen = true;
    } else if (argument == "--practice") {
      options.practice = true;
    } else if (argument == "--zoom") {
      const std::optional<int> zoom = i + 1 < arguments.size() ? ZoomValue(arguments[i + 1]) : std::nullopt;
      if (!zoom) {
        options.error = "--zoom takes a whole number from 1 to 4";
        return options;
      }
      options.zoom = zoom;
      ++i;
    } else if (argument == "--view") {
      const std::string view = i + 1 < arguments.size() ? arguments[i + 1] : std::string();
      if (view != "fill" && view != "fixed") {
        options.error = "--view takes fill or fixed";
        return options;
      }
      options.fillView = view == "fill";
      ++i;
    } else if (argument == "--language") {
      const std::string code = i + 1 < arguments.size() ? arguments[i + 1] : std::string();
      const bool known = code == "ru" || (!code.empty() && IsKnownLanguage(QString::fromStdString(code)));
      if (!known) {
        options.error = "--language takes ru or en";
        return options;
      }
      options.language = code == "ru" ? std::string() : code;
      ++i;
    } else {
      break;
    }
  }
  options.packArguments.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i), arguments.end());
  return options;
}

}  // namespace quarzel::desktop
