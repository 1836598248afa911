// TEMPORARY link scaffolding until the hiscore table lands.
// The branch that brings the real src/persist/hiscores.cpp deletes this file.
#include "persist/hiscores.h"
#include "app/game.h"
namespace quarzel {
std::filesystem::path HiscoreFile(const Game& g) { auto p = g.PackFile(); p += ".hs"; return p; }
void RecordHiscore(Game& g) { g.ports.ui.ShowHiscores(HiscoreTable{}); }
void ShowHiscoreTable(Game& g) { g.ports.ui.ShowHiscores(HiscoreTable{}); }
}
