#pragma once

#include <cstdint>
#include <string>

#include "core/core_game.h"
#include "render/playfield_view.h"
#include "render/sound.h"

namespace quarzel {

// The game as drawing and sound see it: the shared context and what the
// screen and the speaker keep between calls.
class RenderGame : public CoreGame {
 public:
  RenderGame(Ports ports, GameFolders folders);

  PlayfieldView view;
  ViewportRoom viewportRoom;  // set by a front end that shows more than the designed viewport
  std::string statusLine;     // rebuilt in place at each repaint of the status bar
  SoundFiles soundFiles;      // of folders.program as constructed
  SoundSwitch soundSwitch = SoundSwitch::Undecided;

 protected:
  ~RenderGame() = default;
};

}  // namespace quarzel
