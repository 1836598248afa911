#include "desktop/replay_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>

#include "desktop/close_signals.h"
#include "desktop/game_window.h"
#include "desktop/qt_ui.h"
#include "desktop/system_ports.h"
#include "desktop/texts.h"
#include "desktop/translating_ui.h"
#include "render/viewport.h"
#include "tape/tape_player.h"

namespace quarzel::desktop {
namespace {

constexpr int kFastestSpeed = 8;
// A step later than this behind its time (after a dialog, say) sets the
// pace anew instead of hurrying to catch up.
constexpr double kLongestLag = 0.25;

// The sounds of the replay, silent while it fast-forwards. A level
// completed is told to `onNextLevel`.
class MutedSound : public SoundDevice {
 public:
  explicit MutedSound(SoundDevice& inner) : inner_(inner) {}
  void Requested(Sound sound) override {
    if (sound == Sound::NextLevel && onNextLevel) onNextLevel();
    inner_.Requested(sound);
  }
  void Play(Sound sound, const std::filesystem::path& file) override {
    if (!muted) inner_.Play(sound, file);
  }
  bool muted = false;
  std::function<void()> onNextLevel;

 private:
  SoundDevice& inner_;
};

// The window's screen, which can be held: a record ends at its level's
// exit, and its replay shows nothing of the next level that the exit step
// goes on to load, so it ends on the cave finished.
class HeldCanvas : public Canvas {
 public:
  explicit HeldCanvas(Canvas& inner) : inner_(inner) {}
  void ResetPlayfield(int widthPx, int heightPx) override {
    if (!held) inner_.ResetPlayfield(widthPx, heightPx);
  }
  void DrawSprite(int strip, int frame, int x, int y) override {
    if (!held) inner_.DrawSprite(strip, frame, x, y);
  }
  void Refresh() override { inner_.Refresh(); }
  bool held = false;

 private:
  Canvas& inner_;
};

// The keys of the replay, whichever widget of the application has the focus.
class ReplayKeys : public QObject {
 public:
  explicit ReplayKeys(GameWindow& window) : window_(window) {}

  bool paused = false;
  int speed = 1;
  bool changed = false;  // pause or speed changed since the last look

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || QApplication::activeWindow() != &window_) {
      return QObject::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (type == QEvent::ShortcutOverride) {
      // Escape ends the replay also in full screen, where the window's
      // shortcut would take it to leave full screen.
      if (key == Qt::Key_Escape) event->accept();
      return key == Qt::Key_Escape;
    }
    switch (key) {
      case Qt::Key_F3: paused = !paused; break;
      case Qt::Key_Plus:
      case Qt::Key_Equal: speed = std::min(speed * 2, kFastestSpeed); break;
      case Qt::Key_Minus: speed = std::max(speed / 2, 1); break;
      case Qt::Key_Escape: window_.close(); return true;
      default: return QObject::eventFilter(watched, event);
    }
    changed = true;
    return true;
  }

 private:
  GameWindow& window_;
};

QString ReplayCaption(const std::string& caption, const ReplayKeys& keys, const tape::TapePlayer& player) {
  QString state;
  // Divergence is tested first, so it shows even when the tape is also done or paused.
  if (player.Diverged()) {
    state = Texts::tr("повтор: игра разошлась с записью");
  } else if (player.Done()) {
    state = Texts::tr("повтор окончен");
  } else if (keys.paused) {
    state = Texts::tr("повтор %1x, пауза").arg(keys.speed);
  } else {
    state = Texts::tr("повтор %1x").arg(keys.speed);
  }
  return QString::fromStdString(caption) + QStringLiteral(" — ") + state;
}

// What comes before the attempt is played at once, unheard and unseen.
void CatchUp(tape::TapePlayer& player, Game& game, std::uint64_t steps, MutedSound& sound, QtUi& shownUi) {
  sound.muted = true;
  shownUi.HoldDialogs(true);
  while (player.StepsPlayed() < steps && player.Step(game)) {
  }
  shownUi.HoldDialogs(false);
  sound.muted = false;
}

// The rest at the pace of the tape, times the chosen speed, until the window
// closes. The pace is set anew when the keys change it or a step lags far.
void PlayPaced(GameWindow& window, ReplayKeys& keys, tape::TapePlayer& player, Game& game, const HeldCanvas& screen,
               const std::function<void()>& showCaption) {
  SteadyClock clock;
  std::int64_t tapeFrom = player.NextStepMs();
  double wallFrom = clock.Now();
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  showCaption();
  while (!window.IsClosed()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (window.IsClosed()) break;
    if (keys.changed) {
      keys.changed = false;
      tapeFrom = player.NextStepMs();
      wallFrom = clock.Now();
      showCaption();
    }
    if (keys.paused || player.Done()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      continue;
    }
    const double due = wallFrom + static_cast<double>(player.NextStepMs() - tapeFrom) / 1000.0 / keys.speed;
    const double wait = due - clock.Now();
    if (wait > 0) {
      wake.start(static_cast<int>(std::ceil(wait * 1000.0)));
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      wake.stop();
      continue;
    }
    game.viewportRoom = window.Room();
    player.Step(game);
    if (!screen.held) window.FollowView(game.view, ViewportOf(game));
    if (clock.Now() - due > kLongestLag) {
      tapeFrom = player.NextStepMs();
      wallFrom = clock.Now();
    }
    if (player.Done()) showCaption();
  }
}

}  // namespace

void PlayTapeInWindow(const tape::Tape& tape, const GameFolders& folders, SoundDevice& sound, WindowView view,
                      std::uint64_t silentSteps, bool modal) {
  GameWindow window(folders.program);
  if (modal) window.setWindowModality(Qt::ApplicationModal);
  ReplayKeys keys(window);
  HeldCanvas screen(window.Canvas());
  std::string caption;
  tape::TapePlayer* playing = nullptr;
  const auto showCaption = [&] {
    if (playing != nullptr) window.SetCaption(ReplayCaption(caption, keys, *playing));
  };
  QtUi shownUi(
      &window, folders.program,
      [&](const std::string& text) {
        if (!screen.held) caption = text;
        showCaption();
      },
      [&](const std::string& line) {
        if (!screen.held) window.ShowStatus(QString::fromStdString(line));
      });
  TranslatingUi ui(shownUi);
  MutedSound replaySound(sound);
  if (tape.kind == tape::TapeKind::Record) replaySound.onNextLevel = [&] { screen.held = true; };
  tape::TapePlayer player(tape, ui);
  playing = &player;
  GameFolders replayFolders = folders;
  replayFolders.settings.clear();
  Game game(player.PortsWith(screen, replaySound), replayFolders);
  ui.Follow(game);
  WatchCloseSignals(&window, [&] {
    shownUi.CloseAllDialogs();
    window.close();
  });
  player.Start(game);

  CatchUp(player, game, silentSteps, replaySound, shownUi);
  window.FollowView(game.view);
  window.ShowIn(view);
  qApp->installEventFilter(&keys);
  PlayPaced(window, keys, player, game, screen, showCaption);
  qApp->removeEventFilter(&keys);
}

}  // namespace quarzel::desktop
