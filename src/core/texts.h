#pragma once

namespace quarzel {

// The main window's caption until a level is loaded.
inline constexpr char kStartCaption[] = "Quarzel for Windows";

}  // namespace quarzel
