#pragma once

namespace quarzel {

// The main window's caption until a level is loaded.
inline constexpr char kStartCaption[] = "Quarzel for Windows";
// Follows the caption while the player practises.
inline constexpr char kPracticeCaptionMark[] = " — практика";

}  // namespace quarzel
