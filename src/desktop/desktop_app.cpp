#include "desktop/desktop_app.h"

#include <QApplication>
#include <QMenuBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <random>

#include "app/game.h"
#include "app/main_loop.h"
#include "app/menu_commands.h"
#include "app/progression.h"
#include "desktop/close_signals.h"
#include "desktop/desktop_options.h"
#include "desktop/game_menus.h"
#include "desktop/game_window.h"
#include "desktop/gamepad_keys.h"
#include "desktop/key_filter.h"
#include "desktop/language.h"
#include "desktop/message_texts.h"
#include "desktop/preferences.h"
#include "desktop/progress_marks.h"
#include "desktop/qt_ui.h"
#include "desktop/quiet_console.h"
#include "desktop/replay_window.h"
#include "desktop/sdl_devices.h"
#include "desktop/sdl_gamepads.h"
#include "desktop/sdl_sound.h"
#include "desktop/system_ports.h"
#include "desktop/texts.h"
#include "desktop/translating_ui.h"
#include "persist/atomic_file.h"
#include "persist/hiscores.h"
#include "persist/progress.h"
#include "persist/settings.h"
#include "render/viewport.h"
#include "tape/tape_folder.h"
#include "tape/tape_pack.h"
#include "tape/tape_reader.h"
#include "tape/tape_recorder.h"
#include "tape/tape_stats.h"
#include "world/pack_loader.h"
#include "world/text_codec.h"

namespace quarzel::desktop {
namespace {

// Goes through UTF-8, the encoding PathFromUtf8 expects.
std::filesystem::path FromQt(const QString& path) {
  return PathFromUtf8(path.toStdString());
}

}  // namespace

// The data lie beside the executable, or in share/quarzel of an installed
// game, found relative to the executable so the install can be moved.
std::filesystem::path DataFolder() {
  return DataFolderBeside(FromQt(QCoreApplication::applicationDirPath()));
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
  folders.progress = folders.userData / kProgressFileName;
  return folders;
}

constexpr char kUsage[] =
    "Usage: quarzel [--zoom N] [--fullscreen] [--view fill|fixed] [--practice]\n"
    "               [--language ru|en] [--] [PACK]\n"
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
    "Qt's own options (such as -style NAME) are read from the arguments before\n"
    "--, but never from an argument that names an existing file. Everything\n"
    "after -- is the pack path: quarzel -- -reverse.quarzel\n"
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
    "  progress   ~/.local/share/quarzel/progress.txt: the levels completed,\n"
    "             their best times and scores, attempts and deaths\n"
    "  preferences  ~/.config/quarzel/preferences.ini: the language, the view,\n"
    "             and the zoom and full screen mode last chosen with the keys\n"
    "             below\n"
    "\n"
    "Options, before PACK:\n"
    "  --zoom N      draw the window N times as large (1 to 4, at most what\n"
    "                fits the screen), for this run\n"
    "  --fullscreen  fill the screen, for this run\n"
    "  --view V      in full screen, show the 22 x 17 cells of the designed\n"
    "                view (fixed, the default) or as many as fit at the zoom\n"
    "                (fill), from now on\n"
    "  --practice    practise, for this run, as Ctrl+P does for one game:\n"
    "                Backspace goes back a second of the game, held it keeps\n"
    "                going back; no result enters a hiscore table\n"
    "  --language L  show the texts in Russian (ru, the default) or English\n"
    "                (en) from now on; level names and hints in English come\n"
    "                from a file beside the pack, PACK.en\n"
    "  --replay TAPE  watch a recorded game again: F3 pauses, + and - change the\n"
    "                 speed, Escape ends it; F7 in the game shows the current\n"
    "                 level attempt again\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "  --         what follows is PACK, whatever it begins with\n"
    "\n"
    "Keys besides the game's own: Ctrl+= and Ctrl+- zoom in and out, F11\n"
    "switches full screen on and off, Escape leaves it; Shift+F11 switches the\n"
    "view between fixed and fill; F10 opens the menus; Ctrl+P practises the\n"
    "game under way, Backspace then takes it back.\n";

// --help and --version answer without opening a window; any other argument
// text is the pack path.
bool AnswersInformationRequest(int argc, char** argv) {
  // Only a lone argument counts, so these words among others go on to the normal command line
  // handling.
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

// Arguments arrive in the locale's 8-bit encoding; the rest of the program works on UTF-8.
std::string FromLocal(const char* argument) {
  return QString::fromLocal8Bit(argument).toStdString();
}

bool NamesExistingFile(const std::string& text) {
  std::error_code error;
  // An error during the check, such as an unreadable parent folder, counts as no file and does not
  // throw.
  return !text.empty() && std::filesystem::exists(PathFromUtf8(text), error);
}

// The command line split between Qt and the pack path. Qt removes from its
// arguments the options it reads; it is shown neither "--" and what follows,
// nor an argument that names an existing file, nor anything when all
// arguments together name one.
class CommandLine {
 public:
  // Keeps the original pointers, which later tell the arguments apart. With the file "My
  // Cave.quarzel" typed without quotes, neither word names a file but the joined text does, so Qt
  // is shown neither.
  CommandLine(int argc, char** argv) : all_(argv + 1, argv + argc) {
    forQt_.push_back(argv[0]);
    std::vector<std::string> texts;
    for (char* argument : all_) texts.push_back(FromLocal(argument));
    const bool wholeIsFile = NamesExistingFile(PackPathFromArguments(texts));
    for (std::size_t i = 0; i < all_.size(); ++i) {
      if (texts[i] == "--") {
        // Everything from here on stays hidden from Qt; Options later skips this index itself.
        dashes_ = i;
        break;
      }
      if (!wholeIsFile && !NamesExistingFile(texts[i])) shownToQt_.push_back(all_[i]);
    }
    forQt_.insert(forQt_.end(), shownToQt_.begin(), shownToQt_.end());
    qtCount_ = static_cast<int>(forQt_.size());
    // Qt expects the array to end in a null pointer, as argv does. It is added after the count is
    // taken, so it is not counted.
    forQt_.push_back(nullptr);
  }

  // QApplication keeps this reference and lowers the count as it removes options, so this object
  // must outlive the application.
  int& QtCount() { return qtCount_; }
  char** QtArguments() { return forQt_.data(); }

  // Once Qt has taken its options: the game's own options, read from the
  // words before "--", and the rest, in their order, as the words of the pack
  // path.
  DesktopOptions Options() const {
    // Compares pointers, not text: two arguments that read the same remain distinct.
    const auto among = [](const auto& list, const char* argument) {
      return std::find(list.begin(), list.end(), argument) != list.end();
    };
    // Qt has compacted the array in place, so the first qtCount_ entries are what it left. The
    // program name at the front is skipped.
    const std::vector<char*> keptByQt(forQt_.begin() + 1, forQt_.begin() + qtCount_);
    std::vector<std::string> beforeDashes;
    std::vector<std::string> afterDashes;
    for (std::size_t i = 0; i < all_.size(); ++i) {
      if (i == dashes_) continue;
      // A word is dropped only when Qt saw it and did not keep it. If "-style fusion Deep.quarzel"
      // was shown whole, Qt takes the first two words and only the last is kept here; words Qt
      // never saw stay.
      if (!among(shownToQt_, all_[i]) || among(keptByQt, all_[i])) {
        (i < dashes_ ? beforeDashes : afterDashes).push_back(FromLocal(all_[i]));
      }
    }
    // Only the words before the dashes are parsed, so "-- --zoom" leaves "--zoom" as part of the
    // pack path.
    DesktopOptions options = ParseDesktopOptions(beforeDashes);
    options.packArguments.insert(options.packArguments.end(), afterDashes.begin(), afterDashes.end());
    return options;
  }

  // The pack path of the options' words, from the current folder when the file is there.
  static std::string PackText(const DesktopOptions& options) {
    // Without a readable current folder, current_path returns an empty path here and does not
    // throw.
    std::error_code noCurrentFolder;
    return PackPathFromCurrentFolder(PackPathFromArguments(options.packArguments),
                                     std::filesystem::current_path(noCurrentFolder));
  }

 private:
  std::vector<char*> all_;
  std::vector<char*> shownToQt_;
  std::vector<char*> forQt_;
  int qtCount_ = 0;
  // The largest index value stands for no dashes, so every argument compares as before them.
  std::size_t dashes_ = std::string::npos;
};

void Save(const Preferences& preferences) {
  if (!SavePreferences(PreferencesFile(), preferences)) {
    std::cerr << "quarzel: cannot save the preferences in " << PreferencesFile().toStdString() << '\n';
  }
}

void SaveView(Preferences& preferences, const GameWindow& window, GameWindow::ViewChange change) {
  if (change == GameWindow::ViewChange::Zoom) preferences.zoom = window.Zoom();
  if (change == GameWindow::ViewChange::FullScreen) preferences.fullScreen = window.IsFullScreenMode();
  if (change == GameWindow::ViewChange::Fill) preferences.fillView = window.IsFillView();
  Save(preferences);
}

constexpr int kBadTape = 2;
constexpr int kOtherPack = 3;
constexpr int kOtherRules = 4;

// quarzel --replay TAPE: the tape in a window of its own, on the pack it
// names, found as the game finds a pack.
int WatchTape(const std::filesystem::path& file) {
  const GameFolders folders = ChooseFolders();
  // The replay window speaks the language the player chose in the game.
  ChooseLanguage({}, folders.program);
  Result<tape::Tape> tape = tape::ReadTapeFile(file);
  if (!tape) {
    std::cerr << "quarzel: " << PathToUtf8(file) << ": " << tape.error() << '\n';
    return kBadTape;
  }
  if (const Result<> rules = tape::CheckRules(*tape); !rules) {
    std::cerr << "quarzel: " << PathToUtf8(file) << ": " << rules.error() << '\n';
    return kOtherRules;
  }
  std::error_code noCurrentFolder;
  const Result<std::filesystem::path> pack =
      tape::FindTapePack(*tape, std::filesystem::current_path(noCurrentFolder), folders.program);
  if (!pack) {
    std::cerr << "quarzel: " << PathToUtf8(file) << ": " << PrintableText(pack.error()) << '\n';
    return kBadTape;
  }
  if (tape::PackHash(*pack) != tape->packHash) {
    std::cerr << "quarzel: " << PathToUtf8(file) << ": the tape was recorded on another pack than "
              << PrintableText(PathToUtf8(*pack)) << '\n';
    return kOtherPack;
  }
  // The game reads its levels from the pack found.
  tape->start.packPath = PathToUtf8(*pack);
  SdlDevices devices({});
  SdlSound sound(devices);
  const Preferences preferences = LoadPreferences(PreferencesFile());
  PlayTapeInWindow(*tape, folders, sound, {preferences.zoom, preferences.fullScreen, preferences.fillView}, 0, false);
  return 0;
}

// What F7 says when the tape of this game cannot be played: that the tapes
// folder took no tape, in the words the player was told at the start, or
// else why the reader refuses it.
QString NoReplayText(const tape::TapeFolder& tapes, const std::string& parseFailure) {
  if (tapes.Problem()) return ShownText(*tapes.Problem());
  return Texts::tr("Запись этой игры не удаётся прочитать, поэтому повтор показать нельзя. Причина: %1.")
      .arg(QString::fromStdString(parseFailure));
}

}  // namespace

void ChooseLanguage(const DesktopOptions& options, const std::filesystem::path& dataFolder) {
  Preferences preferences = LoadPreferences(PreferencesFile());
  // The file is written only when the option names a language other than the saved one.
  if (options.language && QString::fromStdString(*options.language) != preferences.language) {
    preferences.language = QString::fromStdString(*options.language);
    Save(preferences);
  }
  if (!UseLanguage(preferences.language, dataFolder)) {
    std::cerr << "quarzel: no translation into '" << preferences.language.toStdString()
              << "' was found; the texts stay Russian\n";
  }
}

namespace {

// The game's menus, Exit closing the window, the others run as the recorder
// runs a command.
void BuildMenus(GameWindow& window, tape::TapeRecorder& recorder, Game& game) {
  BuildGameMenus(window.menuBar(), [&](MenuCommand command) {
    if (command == MenuCommand::Exit) {
      window.close();
    } else {
      recorder.RunMenuCommand(game, command);
    }
  });
  ColourMenuBar(window.menuBar());
  window.OnZoomShown([&](int zoom) { ColourMenuBar(window.menuBar(), zoom); });
}

// Closing the window ends the tape and saves the session; a close signal
// closes the dialogs and the window, and says so to the session.
void HandleClosing(GameWindow& window, QtUi& shownUi, tape::TapeRecorder& recorder, Game& game, bool& closedBySignal) {
  window.OnClose([&] {
    recorder.Stop(game);
    if (const Result<> saved = CloseSession(game, closedBySignal); !saved) {
      std::cerr << "quarzel: cannot save the settings: " << saved.error() << '\n';
    }
  });
  WatchCloseSignals(&window, [&] {
    closedBySignal = true;
    shownUi.CloseAllDialogs();
    window.close();
  });
}

// F7: the current level attempt again, while the game stands still.
void WatchReplayKey(QShortcut& key, GameWindow& window, QtUi& shownUi, KeyFilter& keyboard, SoundDevice& sound,
                    const GameFolders& folders, const tape::TapeFolder& tapes, tape::TapeRecorder& recorder,
                    Game& game) {
  QObject::connect(&key, &QShortcut::activated, [&] {
    recorder.HoldClock();
    if (const Result<tape::Tape> tape = tape::ParseTape(recorder.TapeSoFar(game))) {
      const std::uint64_t attempt = recorder.AttemptStep();
      PlayTapeInWindow(*tape, folders, sound, window.View(), attempt > 0 ? attempt - 1 : 0, true);
    } else {
      std::cerr << "quarzel: the tape of this game cannot be played: " << tape.error() << '\n';
      shownUi.ShowMessage(Texts::tr("Повтор"), NoReplayText(tapes, tape.error()));
    }
    keyboard.ReleaseAll();
    recorder.ResumeClock();
  });
}

// Ctrl+P: the game under way becomes practice; Backspace, in practice, takes
// it back a second, again and again while held.
void WatchPracticeKeys(QShortcut& practise, QShortcut& rewind, GameWindow& window, tape::TapeRecorder& recorder,
                       Game& game) {
  QObject::connect(&practise, &QShortcut::activated, [&] {
    if (!game.practice) recorder.RunMenuCommand(game, MenuCommand::Practice);
  });
  rewind.setAutoRepeat(true);
  QObject::connect(&rewind, &QShortcut::activated, [&] {
    if (recorder.Rewind(game, 1.0)) window.FollowView(game.view);
  });
}

std::filesystem::path TapesFolder(const GameFolders& folders) {
  return folders.userData / "tapes";
}

// F7 in the level chooser: the record of the level chosen, in a window of its
// own over the chooser.
void WatchRecords(QtUi& shownUi, GameWindow& window, SoundDevice& sound, const GameFolders& folders) {
  shownUi.OnWatchRecord([&](const std::filesystem::path& pack, std::int16_t level) {
    const auto read = ReadPackLevel(pack, level);
    if (!read || !*read) return;
    const std::filesystem::path file =
        TapesFolder(folders) / PathFromUtf8(tape::RecordFileName(PathToUtf8(pack), level, (*read)->linesHash));
    if (const Result<tape::Tape> record = tape::ReadTapeFile(file); record && tape::CheckRules(*record)) {
      PlayTapeInWindow(*record, folders, sound, window.View(), 0, true);
    } else {
      shownUi.ShowMessage(Texts::tr("Повтор"), Texts::tr("Рекорд этого уровня не сохранился."));
    }
  });
}

// One level's line of the statistics, in the player's language.
QString StatsLine(std::int16_t level, const tape::LevelStats& s) {
  QStringList causes;
  const char* const kCauses[kDeathCauseCount] = {
      QT_TRANSLATE_NOOP("Quarzel", "камень"),    QT_TRANSLATE_NOOP("Quarzel", "кристалл"),
      QT_TRANSLATE_NOOP("Quarzel", "ползун"),    QT_TRANSLATE_NOOP("Quarzel", "бабочка"),
      QT_TRANSLATE_NOOP("Quarzel", "взрыв"),     QT_TRANSLATE_NOOP("Quarzel", "стрела"),
      QT_TRANSLATE_NOOP("Quarzel", "перезапуск")};
  for (int c = 0; c < kDeathCauseCount; ++c) {
    if (const auto n = s.causes[static_cast<std::size_t>(c)]; n > 0)
      causes << Texts::tr(kCauses[c]) + " " + QString::number(n);
  }
  return Texts::tr("Уровень %1: попыток %2, пройден %3, лучшее время %4, гибелей %5")
             .arg(level)
             .arg(s.attempts)
             .arg(s.completions)
             .arg(s.bestMs ? BestTimeText(*s.bestMs) : QStringLiteral("—"))
             .arg(s.deaths) +
         (causes.isEmpty() ? QString() : " (" + causes.join(", ") + ")");
}

// Ctrl+T: what the tapes of the tapes folder tell of the pack played now.
void WatchStatsKey(QShortcut& key, QtUi& shownUi, const GameFolders& folders, tape::TapeRecorder& recorder,
                   Game& game) {
  QObject::connect(&key, &QShortcut::activated, [&] {
    recorder.HoldClock();
    tape::TapeStats stats;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(TapesFolder(folders), error)) {
      if (entry.path().extension() != tape::kTapeExtension) continue;
      Result<tape::Tape> tape = tape::ReadTapeFile(entry.path());
      if (!tape || !tape::CheckRules(*tape)) continue;
      const Result<std::filesystem::path> pack = tape::FindTapePack(*tape, {}, folders.program);
      if (!pack || tape::PackHash(*pack) != tape->packHash) continue;
      tape->start.packPath = PathToUtf8(*pack);
      tape::AddToStats(*tape, stats);
    }
    const std::string pack = PathToUtf8(PathFromUtf8(game.world.packPath).filename());
    QStringList lines;
    for (const auto& [where, level] : stats) {
      if (where.first == pack) lines << StatsLine(where.second, level);
    }
    if (lines.isEmpty()) lines << Texts::tr("Записей игр этого набора пока нет.");
    shownUi.ShowStats(lines);
    recorder.ResumeClock();
  });
}

// The game opens its pack; unless that closed the window, the tape starts and
// the window is shown, in the view of the options or else of the preferences.
void StartAndShow(GameWindow& window, tape::TapeRecorder& recorder, Game& game, const std::string& packArgument,
                  Preferences& preferences, const DesktopOptions& options) {
  StartUp(game, packArgument);
  if (window.IsClosed()) return;
  if (options.practice) recorder.PractiseEveryGame();
  recorder.Start(game);
  window.OnViewChosen([&](GameWindow::ViewChange change) { SaveView(preferences, window, change); });
  if (options.fillView && *options.fillView != preferences.fillView) {
    preferences.fillView = *options.fillView;
    Save(preferences);
  }
  window.ShowIn(
      {options.zoom.value_or(preferences.zoom), options.fullScreen || preferences.fullScreen, preferences.fillView});
  while (!window.isVisible() && !window.IsClosed()) QCoreApplication::processEvents();
}

// Our own loop runs the periodic tasks; a timer only wakes it, so the tasks
// stand still while a modal dialog runs its own event loop.
void RunGameLoop(GameWindow& window, tape::TapeRecorder& recorder, Game& game, Clock& clock) {
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  while (!window.IsClosed()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (window.IsClosed()) break;
    game.viewportRoom = window.Room();
    const double wakeAt = recorder.RunPass(game);
    window.FollowView(game.view, ViewportOf(game));
    // What the pass drew reaches the screen now, not in a pass of its own.
    QCoreApplication::sendPostedEvents();
    const double wait = wakeAt - clock.Now();
    if (wait > 0) {
      wake.start(static_cast<int>(std::ceil(wait * 1000.0)));
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      wake.stop();
    }
  }
}

}  // namespace

void PlayInGameWindow(const GameFolders& folders, const std::string& packArgument, const DesktopOptions& options) {
  // First, so that SDL starts while the window is made.
  SdlDevices devices({.gamepads = true, .sayWhenSilent = true});
  Preferences preferences = LoadPreferences(PreferencesFile());
  KeyFilter keyboard;
  QCoreApplication::instance()->installEventFilter(&keyboard);
  GamepadKeys gamepadKeys;
  EitherKeys keys(keyboard, gamepadKeys);
  SdlSound sound(devices);
  SteadyClock clock;
  GameWindow window(folders.program);
  QtUi shownUi(
      &window, folders.program, [&](const std::string& caption) { window.SetCaption(QString::fromStdString(caption)); },
      [&](const std::string& line) { window.ShowStatus(QString::fromStdString(line)); });
  shownUi.ShowProgressOf(folders.progress);
  TranslatingUi ui(shownUi);
  // Every game goes on tape; the seeds of its random source are the platform's.
  tape::TapeFolder tapes(TapesFolder(folders), folders.program, ui);
  HiscoreFiles hiscores;
  tape::TapeRecorder recorder(clock, keys, ui, shownUi, hiscores, tapes, QUARZEL_VERSION,
                              [] { return std::random_device{}(); });
  Game game(recorder.PortsWith(window.Canvas(), sound), folders);
  ui.Follow(game);

  BuildMenus(window, recorder, game);
  SdlGamepads gamepads(
      devices, gamepadKeys, [&](MenuCommand command) { recorder.RunMenuCommand(game, command); },
      [] { return QApplication::activeModalWidget() != nullptr; });
  bool closedBySignal = false;
  HandleClosing(window, shownUi, recorder, game, closedBySignal);
  QShortcut replayAttempt(QKeySequence(Qt::Key_F7), &window);
  WatchReplayKey(replayAttempt, window, shownUi, keyboard, sound, folders, tapes, recorder, game);
  QShortcut practise(QKeySequence(Qt::CTRL | Qt::Key_P), &window);
  QShortcut rewind(QKeySequence(Qt::Key_Backspace), &window);
  WatchPracticeKeys(practise, rewind, window, recorder, game);
  WatchRecords(shownUi, window, sound, folders);
  QShortcut showStats(QKeySequence(Qt::CTRL | Qt::Key_T), &window);
  WatchStatsKey(showStats, shownUi, folders, recorder, game);

  StartAndShow(window, recorder, game, packArgument, preferences, options);
  RunGameLoop(window, recorder, game, clock);
}

int RunDesktopGame(int argc, char** argv) {
  InstallCloseSignals();
  if (AnswersInformationRequest(argc, argv)) return 0;
  HideRuntimeFolderNotice();
  CommandLine commandLine(argc, argv);
  QApplication app(commandLine.QtCount(), commandLine.QtArguments());
  QApplication::setApplicationName(QStringLiteral("quarzel"));
  QGuiApplication::setDesktopFileName(QStringLiteral(QUARZEL_APP_ID));
  if (argc == 3 && std::string_view(argv[1]) == "--replay") return WatchTape(FromQt(QString::fromLocal8Bit(argv[2])));
  const DesktopOptions options = commandLine.Options();
  if (!options.error.empty()) {
    std::cerr << "quarzel: " << options.error << '\n';
    return 2;
  }
  const GameFolders folders = ChooseFolders();
  ChooseLanguage(options, folders.program);
  PlayInGameWindow(folders, CommandLine::PackText(options), options);
  return 0;
}

}  // namespace quarzel::desktop
