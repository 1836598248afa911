#include "desktop/desktop_app.h"

#include <QApplication>
#include <QMenuBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>
#include <cmath>
#include <csignal>
#include <fstream>
#include <iostream>
#include <random>

#include "app/game.h"
#include "app/main_loop.h"
#include "app/menu_commands.h"
#include "app/progression.h"
#include "desktop/game_menus.h"
#include "desktop/game_window.h"
#include "desktop/key_filter.h"
#include "desktop/qt_ui.h"
#include "desktop/quiet_console.h"
#include "desktop/replay_window.h"
#include "desktop/sdl_sound.h"
#include "desktop/system_ports.h"
#include "persist/atomic_file.h"
#include "persist/settings.h"
#include "tape/tape_folder.h"
#include "tape/tape_reader.h"
#include "tape/tape_recorder.h"
#include "world/text_codec.h"

namespace quarzel::desktop {
namespace {

std::filesystem::path FromQt(const QString& path) {
  return PathFromUtf8(path.toStdString());
}

}  // namespace

// The data lie beside the executable, or in share/quarzel of an installed
// game, found relative to the executable so the install can be moved.
std::filesystem::path DataFolder() {
  const std::filesystem::path program = FromQt(QCoreApplication::applicationDirPath());
  const std::filesystem::path installed = program.parent_path() / "share" / "quarzel";
  std::error_code error;
  const bool besideProgram =
      std::filesystem::exists(program / kDefaultPack, error) || std::filesystem::exists(program / "sprites", error);
  if (!besideProgram && std::filesystem::is_directory(installed, error)) return installed;
  return program;
}

namespace {

GameFolders ChooseFolders() {
  GameFolders folders;
  folders.program = DataFolder();
  folders.userData = FromQt(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  // Settings live beside the program when its folder is writable.
  std::filesystem::path settingsFolder = folders.program;
  if (!IsFolderWritable(settingsFolder)) {
    settingsFolder = FromQt(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    std::error_code ignored;
    std::filesystem::create_directories(settingsFolder, ignored);
  }
  folders.settings = settingsFolder / kSettingsFileName;
  // The player's own packs; created on the first run so there is a place to put them.
  folders.userPacks = folders.userData / "packs";
  std::error_code ignored;
  std::filesystem::create_directories(folders.userPacks, ignored);
  return folders;
}

// Set by SIGTERM or SIGINT: the window closes as if by its close control, so
// the settings are saved when the session ends.
volatile std::sig_atomic_t closeRequested = 0;

extern "C" void RequestClose(int) {
  closeRequested = 1;
}

bool CloseRequested() {
  return closeRequested != 0;
}

void CloseOnSignals() {
  std::signal(SIGTERM, RequestClose);
  std::signal(SIGINT, RequestClose);
}

constexpr char kUsage[] =
    "Usage: quarzel [PACK]\n"
    "       quarzel --replay TAPE\n"
    "\n"
    "A cave digging puzzle game. PACK is a level pack file (*.quarzel); all\n"
    "arguments together form its path, double quotes removed. A relative path\n"
    "names a file in the current folder, or else in the game's data folder.\n"
    "Without PACK the game opens the pack played last, or the default pack\n"
    "Quarzel.quarzel.\n"
    "\n"
    "New to the game? Begin with the training pack, nine short caves that each\n"
    "teach one thing: choose it with Ctrl+L in the game, or start\n"
    "  quarzel Training.quarzel\n"
    "\n"
    "Files:\n"
    "  settings   quarzel.ini beside the program when its folder is writable,\n"
    "             otherwise in the user's configuration folder\n"
    "             (~/.config/quarzel/quarzel.ini)\n"
    "  hiscores   PACK.hs beside each pack; for a pack in a read-only folder,\n"
    "             in the user's data folder (~/.local/share/quarzel)\n"
    "  packs      the data folder (share/quarzel of an installed game) and the\n"
    "             player's own folder ~/.local/share/quarzel/packs\n"
    "  tapes      every game is recorded in ~/.local/share/quarzel/tapes\n"
    "\n"
    "Options:\n"
    "  --replay TAPE  watch a recorded game again: F3 pauses, + and - change the\n"
    "                 speed, Escape ends it; F7 in the game shows the current\n"
    "                 level attempt again\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

// --help and --version answer without opening a window; any other argument
// text is the pack path.
bool AnswersInformationRequest(int argc, char** argv) {
  if (argc != 2) return false;
  const std::string_view argument = argv[1];
  if (argument == "--help") {
    std::cout << kUsage;
    return true;
  }
  if (argument == "--version") {
    std::cout << "quarzel " << QUARZEL_VERSION << '\n';
    return true;
  }
  return false;
}

std::string ArgumentText(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(QString::fromLocal8Bit(argv[i]).toStdString());
  std::error_code noCurrentFolder;
  return PackPathFromCurrentFolder(PackPathFromArguments(arguments), std::filesystem::current_path(noCurrentFolder));
}

constexpr int kBadTape = 2;
constexpr int kOtherPack = 3;

// quarzel --replay TAPE: the tape in a window of its own, on the pack it
// names, found as the game finds a pack.
int WatchTape(const std::filesystem::path& file) {
  const GameFolders folders = ChooseFolders();
  const Result<tape::Tape> tape = tape::ReadTapeFile(file);
  if (!tape) {
    std::cerr << "quarzel: " << PathToUtf8(file) << ": " << tape.error() << '\n';
    return kBadTape;
  }
  // A relative pack path names a file of the data folder, as in the game.
  std::filesystem::path pack = PathFromUtf8(tape->packPath);
  if (pack.is_relative()) pack = folders.program / pack;
  if (!std::ifstream(pack, std::ios::binary)) {
    std::cerr << "quarzel: " << PathToUtf8(file) << ": cannot read the pack " << PathToUtf8(pack) << '\n';
    return kBadTape;
  }
  if (tape::PackHash(pack) != tape->packHash) {
    std::cerr << "quarzel: " << PathToUtf8(file) << ": the tape was recorded on another pack than " << PathToUtf8(pack)
              << '\n';
    return kOtherPack;
  }
  SdlSound sound;
  CloseOnSignals();
  PlayTapeInWindow(*tape, folders, sound, 0, false, CloseRequested);
  return 0;
}

}  // namespace

void PlayInGameWindow(const GameFolders& folders, const std::string& packArgument) {
  KeyFilter keys;
  QCoreApplication::instance()->installEventFilter(&keys);
  SdlSound sound;
  if (!sound.IsOpen()) std::cerr << "no sound device: playing silently\n";
  SteadyClock clock;
  GameWindow window(folders.program);
  QtUi ui(
      &window, folders.program, [&](const std::string& caption) { window.SetCaption(QString::fromStdString(caption)); },
      [&](const std::string& line) { window.ShowStatus(QString::fromStdString(line)); });
  // Every game goes on tape; the seeds of its random source are the platform's.
  tape::TapeFolder tapes(folders.userData / "tapes");
  tape::TapeRecorder recorder(clock, keys, ui, tapes, QUARZEL_VERSION, [] { return std::random_device{}(); });
  Game game(recorder.PortsWith(window.Canvas(), sound), folders);

  BuildGameMenus(window.menuBar(), [&](MenuCommand command) {
    if (command == MenuCommand::Exit) {
      window.close();
    } else {
      recorder.RunMenuCommand(game, command);
    }
  });
  ColourMenuBar(window.menuBar());
  window.OnClose([&] {
    recorder.Stop(game);
    if (const Result<> saved = ShutDown(game); !saved) {
      std::cerr << "quarzel: cannot save the settings: " << saved.error() << '\n';
    }
  });
  // F7: the current level attempt again, while the game stands still.
  QShortcut replayAttempt(QKeySequence(Qt::Key_F7), &window);
  QObject::connect(&replayAttempt, &QShortcut::activated, [&] {
    recorder.HoldClock();
    if (const Result<tape::Tape> tape = tape::ParseTape(recorder.TapeSoFar(game))) {
      const std::uint64_t attempt = recorder.AttemptStep();
      PlayTapeInWindow(*tape, folders, sound, attempt > 0 ? attempt - 1 : 0, true, CloseRequested);
    } else {
      std::cerr << "quarzel: the tape of this game cannot be played: " << tape.error() << '\n';
    }
    keys.ReleaseAll();
    recorder.ResumeClock();
  });

  StartUp(game, packArgument);
  recorder.Start(game);
  window.setFixedSize(window.sizeHint());
  window.show();
  while (!window.isVisible()) QCoreApplication::processEvents();

  // Our own loop runs the periodic tasks; a timer only wakes it, so the tasks
  // stand still while a modal dialog runs its own event loop.
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  while (!window.IsClosed()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (CloseRequested()) window.close();
    if (window.IsClosed()) break;
    const double due = recorder.RunPass(game);
    window.FollowView(game.view);
    const double wait = due - clock.Now();
    if (wait > 0) {
      wake.start(static_cast<int>(std::ceil(wait * 1000.0)));
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      wake.stop();
    }
  }
}

int RunDesktopGame(int argc, char** argv) {
  if (AnswersInformationRequest(argc, argv)) return 0;
  HideRuntimeFolderNotice();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("quarzel"));
  if (argc == 3 && std::string_view(argv[1]) == "--replay") return WatchTape(FromQt(QString::fromLocal8Bit(argv[2])));
  const std::string argumentText = ArgumentText(argc, argv);
  const GameFolders folders = ChooseFolders();
  CloseOnSignals();
  PlayInGameWindow(folders, argumentText);
  return 0;
}

}  // namespace quarzel::desktop
