// The game in a browser page: the desktop's game over the page's ports, its
// loop sleeping in Asyncify between passes, every game on tape.

#include <emscripten.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <system_error>

#include "app/game.h"
#include "app/main_loop.h"
#include "app/progression.h"
#include "persist/hiscores.h"
#include "persist/settings.h"
#include "tape/tape_folder.h"
#include "tape/tape_recorder.h"
#include "web/browser_ports.h"
#include "web/browser_ui.h"
#include "world/text_codec.h"

namespace quarzel::web {
namespace {

// The page's file system: the shipped files as the build packed them, and
// the player's own in the browser's storage (IndexedDB), which the page
// mounts and fills before the game starts.
constexpr char kProgramFolder[] = "/quarzel";
constexpr char kStoredFolder[] = "/persist";
// How long a hidden page sleeps at most before it looks again.
constexpr double kHiddenWait = 60.0;

// clang-format off
EM_JS(char*, StartingPackJs, (), { return allocateUTF8(QuarzelPage.startingPack()); });
EM_JS(char*, OwnPackJs, (), { return allocateUTF8(QuarzelPage.ownPack()); });
EM_JS(void, OfferTapeJs, (const char* name, const char* bytes, int size), {
  QuarzelPage.downloadBytes(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, StoreJs, (), { QuarzelPage.store(); });
EM_JS(void, EndedJs, (), { QuarzelPage.ended(); });
// clang-format on

std::string TakenText(char* text) {
  std::string taken = text;
  std::free(text);
  return taken;
}

GameFolders PageFolders() {
  GameFolders folders;
  folders.program = kProgramFolder;
  folders.userData = kStoredFolder;
  folders.settings = folders.userData / kSettingsFileName;
  folders.userPacks = folders.userData / "packs";
  // The shipped packs' folder lives only as long as the page: their tables go to the storage.
  folders.hiscores = folders.userData / "hiscores";
  for (const std::filesystem::path& folder : {folders.userPacks, folders.hiscores}) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
  }
  return folders;
}

// The tape of the game under way, named as the tapes folder would name it now.
void OfferTape(const tape::TapeRecorder& recorder, const Game& game) {
  const std::string bytes = recorder.TapeSoFar(game);
  const std::time_t now = std::time(nullptr);
  const tape::TapeSummary summary{game.world.packPath, {game.world.levelNumber, game.world.score, game.world.lives}};
  const std::string name = tape::TapeFileName(game.world.packPath, *std::localtime(&now), summary);
  OfferTapeJs(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

// A page has no closing to save the session at: the pack is stored as soon
// as the player chooses another. The pack the page started with is never
// stored again, so a linked level, which a later visit could not open,
// never is.
class PackMemory {
 public:
  explicit PackMemory(const Game& game) : stored_(game.world.packPath) {}

  void Follow(Game& game) {
    const std::string& pack = game.world.packPath;
    if (pack == stored_) return;
    stored_ = pack;
    if (const Result<> saved = ShutDown(game); !saved) {
      std::cerr << "quarzel: cannot save the settings: " << saved.error() << '\n';
    }
  }

 private:
  std::string stored_;
};

// A page out of sight costs nothing: the game's clock stands still, as
// while the desktop shows a replay, until the page is seen again. A key held
// meanwhile is not seen to go up, so none counts as held.
void HoldWhileHidden(tape::TapeRecorder& recorder, BrowserInput& input) {
  if (!PageHidden()) return;
  recorder.HoldClock();
  while (PageHidden()) WaitForPage(kHiddenWait);
  recorder.ResumeClock();
  input.ReleaseAll();
}

// Exit: the tape ends and the pack is stored, as when the window closes.
void Quit(tape::TapeRecorder& recorder, Game& game, PackMemory& packs) {
  recorder.Stop(game);
  packs.Follow(game);
  StoreJs();
  EndedJs();
}

// Runs what the page asked for; false once the player has quit.
bool Handle(const PageEvent& event, BrowserUi& ui, tape::TapeRecorder& recorder, Game& game, PackMemory& packs) {
  if (event.command == MenuCommand::Exit) {
    Quit(recorder, game, packs);
    return false;
  }
  if (event.command) {
    recorder.RunMenuCommand(game, *event.command);
  } else if (event.request == PageRequest::DownloadTape) {
    OfferTape(recorder, game);
  } else if (event.request == PageRequest::OpenOwnPack) {
    ui.AnswerNextPackChoice(TakenText(OwnPackJs()));
    recorder.RunMenuCommand(game, MenuCommand::ChoosePack);
  }
  return true;
}

void Play() {
  const GameFolders folders = PageFolders();
  BrowserInput input;
  BrowserSound sound;
  BrowserClock clock;
  BrowserCanvas canvas(folders.program);
  BrowserUi ui;
  tape::TapeFolder tapes(folders.userData / "tapes", folders.program, ui);
  HiscoreFiles hiscores;
  tape::TapeRecorder recorder(clock, input.Keys(), ui, ui, hiscores, tapes, QUARZEL_VERSION,
                              [] { return std::random_device{}(); });
  Game game(recorder.PortsWith(canvas, sound), folders);
  ui.Follow(game);
  StartUp(game, TakenText(StartingPackJs()));
  recorder.Start(game);
  PackMemory packs(game);
  for (;;) {
    while (const std::optional<PageEvent> event = input.Take()) {
      if (!Handle(*event, ui, recorder, game, packs)) return;
      packs.Follow(game);
      StoreJs();
    }
    HoldWhileHidden(recorder, input);
    const double wakeAt = recorder.RunPass(game);
    canvas.Follow(game.view);
    const double wait = wakeAt - clock.Now();
    if (wait > 0) WaitForPage(wait);
  }
}

}  // namespace
}  // namespace quarzel::web

int main() {
  quarzel::web::Play();
  return 0;
}
