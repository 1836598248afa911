#pragma once

namespace quarzel {

// The viewport is 528 x 401 pixels outside; a 2-pixel sunken frame leaves
// 524 x 397 pixels of the playfield visible.
inline constexpr int kViewportOuterWidth = 528;
inline constexpr int kViewportOuterHeight = 401;
inline constexpr int kViewportFrame = 2;
inline constexpr int kViewportInnerWidth = kViewportOuterWidth - 2 * kViewportFrame;
inline constexpr int kViewportInnerHeight = kViewportOuterHeight - 2 * kViewportFrame;

// Where the playfield image lies inside the viewport (left and top are 0 or
// negative) and how large it is. The core moves it; the widget follows.
struct PlayfieldView {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PlayfieldView&) const = default;
};

// The room a front end has for the viewport, in whole cells across and
// down; none (0 x 0) keeps the designed viewport of 528 x 401 pixels.
struct ViewportRoom {
  int columns = 0;
  int rows = 0;
  bool operator==(const ViewportRoom&) const = default;
};

// The viewport's outer size in pixels, its frame included.
struct ViewportSize {
  int width = kViewportOuterWidth;
  int height = kViewportOuterHeight;
  bool operator==(const ViewportSize&) const = default;
};

}  // namespace quarzel
