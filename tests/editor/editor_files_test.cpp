// The editor's window and the file it edits: no signal, limit or second
// writer loses an edit or overwrites one unasked.

#include <gtest/gtest.h>
#include <signal.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "desktop/close_signals.h"
#include "desktop_test_support.h"
#include "editor/editor_window.h"
#include "editor/level_edit.h"
#include "editor/pack_file.h"
#include "editor_test_helpers.h"
#include "scratch_folder.h"

namespace quarzel::editor {
namespace {

using testing::ReadBytes;
using testing::WaitFor;

// Clicks `button` of the next question box as soon as it is shown.
void AnswerNextQuestion(QMessageBox::StandardButton button) {
  QTimer::singleShot(0, [button] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    box->button(button)->click();
  });
}

// A pack file of one level with a line end of its own, and windows on it.
class EditorFiles : public ::testing::Test {
 protected:
  void SetUp() override { std::ofstream(pack_, std::ios::binary) << kPack; }

  std::unique_ptr<EditorWindow> Open() {
    auto window = std::make_unique<EditorWindow>(desktop::TestAssetsFolder());
    EXPECT_TRUE(window->OpenFile(pack_));
    window->show();
    return window;
  }
  static void PaintCell(EditorWindow& window, CellPos cell, char letter) {
    PackLevel level = window.Model().Level(0);
    SetLetter(level, cell, letter);
    window.Model().EditLevel(0, std::move(level), "cell");
  }

  static constexpr char kPack[] = ";name=Комната\n######\n#*..7#\n#...e#\n######\n\n";
  ScratchFolder scratch_ = testing::MakeScratchFolder();
  std::filesystem::path pack_ = scratch_.Path() / "room.quarzel";
};

// SIGTERM and SIGINT as the editor gets them, with a question box open: the
// unsaved edits go to the recovery copy and the window closes unasked; the
// next open offers the copy, and saving or refusing it removes it.
TEST_F(EditorFiles, ACloseSignalKeepsTheUnsavedEditsForTheNextOpen) {
  desktop::InstallCloseSignals();
  for (const int signal : {SIGTERM, SIGINT}) {
    for (const QMessageBox::StandardButton answer : {QMessageBox::Yes, QMessageBox::No}) {
      SCOPED_TRACE(answer == QMessageBox::Yes ? "restored" : "refused");
      std::unique_ptr<EditorWindow> window = Open();
      PaintCell(*window, {2, 2}, 'o');
      const PackDocument edited = window->Model().Document();
      // The close control asks whether to save; the signal comes meanwhile.
      QTimer::singleShot(0, [signal] { ::raise(signal); });
      window->close();
      ASSERT_TRUE(WaitFor([&] { return !window->isVisible(); }));
      EXPECT_EQ(ReadBytes(pack_), kPack);
      ASSERT_EQ(ReadBytes(RecoveryFile(pack_)), SerializePack(edited));
      EXPECT_EQ(OpenPack(RecoveryFile(pack_))->levels[0].rows[2], "#.o.e#");
      window.reset();

      AnswerNextQuestion(answer);
      window = Open();
      if (answer == QMessageBox::No) {
        EXPECT_FALSE(std::filesystem::exists(RecoveryFile(pack_)));
        EXPECT_EQ(window->Model().Document(), *OpenPack(pack_));
        continue;
      }
      EXPECT_EQ(window->Model().Document(), edited);
      EXPECT_FALSE(window->Model().UndoStack().isClean());
      ASSERT_TRUE(window->SaveTo(pack_));
      EXPECT_EQ(ReadBytes(pack_), SerializePack(edited));
      EXPECT_FALSE(std::filesystem::exists(RecoveryFile(pack_)));
      std::ofstream(pack_, std::ios::binary) << kPack;
    }
  }
  // Nothing unsaved, nothing to recover.
  std::unique_ptr<EditorWindow> window = Open();
  ::raise(SIGTERM);
  ASSERT_TRUE(WaitFor([&] { return !window->isVisible(); }));
  EXPECT_FALSE(std::filesystem::exists(RecoveryFile(pack_)));
}

}  // namespace
}  // namespace quarzel::editor
