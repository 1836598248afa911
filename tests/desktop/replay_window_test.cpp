// The replay window plays a tape as the player saw the game: in his zoom,
// full screen and language, and with no dialog from the part it catches up.

#include "desktop/replay_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "desktop/game_window.h"
#include "desktop/language.h"
#include "desktop/texts.h"
#include "desktop_test_support.h"
#include "persist/progress.h"
#include "tape/tape_reader.h"
#include "tape_test_support.h"
#include "world/text_codec.h"

namespace quarzel::desktop {
namespace {

constexpr char kTwoHintedLevels[] =
    ";name=Первый\r\n!Подсказка один\r\n#####\r\n#*  e#\r\n#####\r\n\r\n"
    ";name=Второй\r\n!Подсказка два\r\n######\r\n#*7 e#\r\n######\r\n\r\n";

// A game that asked for the hint and the hiscore table on level 1, went on
// to level 2 and asked for its hint there: its tape so far, as F7 takes it.
class HintedGame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    std::ofstream(pack_, std::ios::binary) << kTwoHintedLevels;
    testing::RecordedSession s(TestAssetsFolder());
    s.Start(PathToUtf8(pack_));
    s.Pass(0.0);
    s.Menu(MenuCommand::Solution);
    s.Menu(MenuCommand::Hiscores);
    s.Pass(0.05);
    s.Menu(MenuCommand::NextLevel);
    s.Pass(0.1);
    s.Menu(MenuCommand::Solution);
    s.Pass(0.2);
    Result<tape::Tape> read = tape::ParseTape(s.recorder.TapeSoFar(s.game));
    ASSERT_TRUE(read) << read.error();
    tape_ = std::move(*read);
    attempt_ = s.recorder.AttemptStep();
  }

  // What a replay window showed while the tape played to its end.
  struct Watched {
    std::vector<std::string> dialogs;  // "message TEXT" or the dialog's class, in turn, each closed at once
    std::string caption;               // at the end
    QSize size;
    bool fullScreen = false;
  };

  Watched Watch(WindowView view, std::uint64_t silentSteps, const std::function<void(GameWindow&)>& whenShown = {}) {
    Watched seen;
    bool shown = false;
    QElapsedTimer since;
    since.start();
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        const auto* text = dialog->findChild<QLabel*>("lblText");
        seen.dialogs.push_back(text != nullptr ? "message " + text->text().toStdString()
                                               : dialog->metaObject()->className());
        dialog->reject();
        return;
      }
      GameWindow* window = ShownGameWindow();
      if (window == nullptr) return;
      if (!shown && whenShown) whenShown(*window);
      shown = true;
      const bool over = window->windowTitle().endsWith(Texts::tr("повтор окончен"));
      if (!over && since.elapsed() < 5000) return;
      EXPECT_TRUE(over) << "the replay did not end: " << window->windowTitle().toStdString();
      seen.caption = window->windowTitle().toStdString();
      seen.size = window->size();
      seen.fullScreen = window->IsFullScreenMode();
      window->close();
    });
    look.start(5);
    testing::RecordingSound sound;
    PlayTapeInWindow(tape_, GameFolders{TestAssetsFolder(), pack_.parent_path() / "user", {}, {}, {}, {}}, sound, view,
                     silentSteps, false);
    return seen;
  }

  QTemporaryDir folder_;
  std::filesystem::path pack_ = PathFromUtf8(folder_.path().toStdString()) / "hinted.quarzel";
  tape::Tape tape_;
  std::uint64_t attempt_ = 0;
};

TEST_F(HintedGame, CatchingUpShowsNoDialogThePlayedPartShowsItsOwn) {
  struct Case {
    const char* what;
    std::uint64_t silentSteps;
    std::vector<std::string> dialogs;
  };
  const Case cases[] = {
      {"the whole tape", 0, {"message Подсказка один", "quarzel::desktop::HiscoresDialog", "message Подсказка два"}},
      {"from level 2's attempt, as F7 plays it", attempt_ - 1, {"message Подсказка два"}},
  };
  for (const Case& c : cases) {
    const Watched seen = Watch({}, c.silentSteps);
    EXPECT_EQ(seen.dialogs, c.dialogs) << c.what;
    EXPECT_EQ(seen.caption, "Quarzel - Второй — повтор окончен") << c.what;
  }
}

TEST_F(HintedGame, ReplayTakesTheViewItIsGiven) {
  const Watched zoomed = Watch({2, false}, attempt_ - 1);
  EXPECT_FALSE(zoomed.fullScreen);
  EXPECT_EQ(zoomed.size.width(), 2 * GameWindow::kClientWidth);
  EXPECT_GE(zoomed.size.height(), 2 * GameWindow::kClientHeight);

  const Watched full = Watch({1, true}, attempt_ - 1);
  EXPECT_TRUE(full.fullScreen);
  EXPECT_EQ(full.size, QApplication::primaryScreen()->geometry().size());
}

// Escape ends the replay, also in full screen, where the game's own window
// takes it as the key that leaves full screen.
TEST_F(HintedGame, EscapeEndsTheReplayAlsoInFullScreen) {
  for (const bool fullScreen : {false, true}) {
    bool closedByEscape = false;
    Watch({1, fullScreen}, attempt_ - 1, [&](GameWindow& window) {
      window.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
      QTest::keyClick(&window, Qt::Key_Escape);
      closedByEscape = window.IsClosed();
    });
    EXPECT_TRUE(closedByEscape) << (fullScreen ? "in full screen" : "in a window");
  }
}

TEST_F(HintedGame, ReplaySpeaksThePlayersLanguage) {
  std::ofstream(PathFromUtf8(PathToUtf8(pack_) + ".en"), std::ios::binary)
      << "[1]\nname=First\nhint=Hint one\n[2]\nname=Second\nhint=Hint two\n";
  ASSERT_TRUE(UseLanguage(kEnglish, TestAssetsFolder()));
  const Watched seen = Watch({}, attempt_ - 1);
  UseLanguage("", TestAssetsFolder());
  EXPECT_EQ(seen.caption, "Quarzel - Second — replay over");
  EXPECT_EQ(seen.dialogs, std::vector<std::string>{"message Hint two"});
}

// A level's record ends at its exit: its replay ends on that level, not on
// the next one that the exit step goes on to load.
TEST(RecordReplay, EndsOnTheLevelItRecords) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::filesystem::path root = PathFromUtf8(folder.path().toStdString());
  const std::filesystem::path pack = root / "named.quarzel";
  std::ofstream(pack, std::ios::binary) << ";name=Первый\r\n#####\r\n#*  e#\r\n#####\r\n\r\n"
                                           ";name=Второй\r\n######\r\n#*7 e#\r\n######\r\n\r\n";
  testing::RecordedSession s(TestAssetsFolder());
  s.game.folders.progress = root / kProgressFileName;
  s.Start(PathToUtf8(pack));
  testing::WalkRight(s, 0.0003, 1.5);
  s.Stop();
  const auto record = std::find_if(s.shelf.records.begin(), s.shelf.records.end(),
                                   [](const auto& kept) { return kept.first.levelNumber == 1; });
  ASSERT_NE(record, s.shelf.records.end());
  Result<tape::Tape> tape = tape::ParseTape(record->second);
  ASSERT_TRUE(tape) << tape.error();

  std::string caption;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    GameWindow* window = ShownGameWindow();
    if (window == nullptr || !window->windowTitle().endsWith(Texts::tr("повтор окончен"))) return;
    caption = window->windowTitle().toStdString();
    window->close();
  });
  look.start(5);
  QTimer::singleShot(5000, [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) widget->close();
  });
  testing::RecordingSound sound;
  PlayTapeInWindow(*tape, GameFolders{TestAssetsFolder(), root / "user", {}, {}, {}, {}}, sound, {}, 0, false);
  EXPECT_EQ(caption, "Quarzel - Первый — повтор окончен");
}

}  // namespace
}  // namespace quarzel::desktop
