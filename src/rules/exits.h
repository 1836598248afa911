#pragma once

namespace quarzel {

class RulesGame;

// Opens every closed exit of the level.
void OpenExits(RulesGame& game);

}  // namespace quarzel
