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

using testing::AnswerWhenAsked;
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

// A pack not yet saved has its recovery copy in the player's pack folder,
// offered when the editor next starts without a pack.
TEST_F(EditorFiles, ThePackNotYetSavedIsRecoveredInThePlayersPackFolder) {
  const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString(scratch_.Path().string()));
  const std::filesystem::path copy = scratch_.Path() / "quarzel" / "packs" / "unsaved.quarzel.quarzel-recovered";
  auto window = std::make_unique<EditorWindow>(desktop::TestAssetsFolder());
  PaintCell(*window, {3, 3}, 'w');
  const PackDocument edited = window->Model().Document();
  window->CloseBySignal();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(ReadBytes(copy), SerializePack(edited));

  window = std::make_unique<EditorWindow>(desktop::TestAssetsFolder());
  AnswerNextQuestion(QMessageBox::Yes);
  EXPECT_TRUE(window->OfferRecovery({}));
  EXPECT_EQ(window->Model().Document(), edited);
  EXPECT_FALSE(window->Model().UndoStack().isClean());
  ASSERT_TRUE(window->SaveTo(pack_));
  EXPECT_FALSE(std::filesystem::exists(copy));
  if (dataHome.isNull()) {
    qunsetenv("XDG_DATA_HOME");
  } else {
    qputenv("XDG_DATA_HOME", dataHome);
  }
}

// Two editors on one pack: B hears of A's save at once and either reads the
// file again, its own edit kept in the history, or keeps its own and is asked
// before it writes over A's. A program that writes the file in place counts
// the same.
TEST_F(EditorFiles, AChangeOnDiskIsToldAndNeverOverwrittenUnasked) {
  struct Case {
    const char* name;
    bool inPlace;                          // written by another program, not by a second editor
    QMessageBox::StandardButton onChange;  // Yes: read it again
    QMessageBox::StandardButton onSave;
  };
  const Case cases[] = {
      {"read again", false, QMessageBox::Yes, QMessageBox::Save},
      {"kept, not saved over", false, QMessageBox::No, QMessageBox::Cancel},
      {"kept and saved over", false, QMessageBox::No, QMessageBox::Save},
      {"written in place, read again", true, QMessageBox::Yes, QMessageBox::Save},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(pack_, std::ios::binary) << kPack;
    std::unique_ptr<EditorWindow> b = Open();
    PaintCell(*b, {1, 2}, 'w');
    const PackDocument bsEdit = b->Model().Document();
    std::string theirs;
    if (c.inPlace) {
      theirs = std::string(kPack).replace(std::string(kPack).find("#...e#"), 6, "#..oe#");
      std::ofstream(pack_, std::ios::binary) << theirs;
    } else {
      std::unique_ptr<EditorWindow> a = Open();
      PaintCell(*a, {3, 2}, 'o');
      ASSERT_TRUE(a->SaveTo(pack_));
      theirs = ReadBytes(pack_);
    }
    const auto told = AnswerWhenAsked(c.onChange);
    ASSERT_TRUE(WaitFor([&] { return told->has_value(); })) << "no word of the change";
    if (c.onChange == QMessageBox::Yes) {
      EXPECT_EQ(b->Model().Document(), *OpenPack(pack_));
      EXPECT_TRUE(b->Model().UndoStack().isClean());
      b->Model().UndoStack().undo();
      EXPECT_EQ(b->Model().Document(), bsEdit);
      b->Model().UndoStack().redo();
      PaintCell(*b, {2, 2}, 'o');
      EXPECT_TRUE(b->SaveTo(pack_));  // what it read is what is there: nothing asked
      EXPECT_EQ(OpenPack(pack_)->levels[0].rows[2], "#.ooe#");
      continue;
    }
    EXPECT_EQ(b->Model().Document(), bsEdit);
    const auto asked = AnswerWhenAsked(c.onSave);
    EXPECT_EQ(b->SaveTo(pack_), c.onSave == QMessageBox::Save);
    EXPECT_TRUE(asked->has_value());
    EXPECT_EQ(ReadBytes(pack_), c.onSave == QMessageBox::Save ? SerializePack(bsEdit) : theirs);
    b->Model().UndoStack().setClean();
  }
}

}  // namespace
}  // namespace quarzel::editor
