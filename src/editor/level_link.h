#pragma once

// A level as the fragment of a link to the game's web page (docs/web.md).

#include <QString>

#include "editor/pack_document.h"

namespace quarzel::editor {

// "#level=" and the level's own lines, UTF-8 with LF ends and the blank line
// that ends a level, compressed by qCompress (four bytes of length, then a
// zlib stream) and written in URL-safe base64 without padding.
QString LevelLinkFragment(const PackLevel& level);

}  // namespace quarzel::editor
