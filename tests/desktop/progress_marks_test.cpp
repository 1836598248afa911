#include "desktop/progress_marks.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "desktop/dialogs/level_dialog.h"
#include "desktop/dialogs/mark_delegate.h"
#include "desktop/dialogs/packs_dialog.h"
#include "desktop_test_support.h"
#include "scratch_folder.h"
#include "world/pack_loader.h"

namespace quarzel::desktop {
namespace {

constexpr char kLevels[] = "#####\r\n#*.7#\r\n#####\r\n\r\n;name=Cave\r\n#####\r\n#*7e#\r\n#####\r\n\r\n###\r\n\r\n";

class Marks : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::filesystem::path& file, const std::string& content) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }
  LevelKey KeyOf(const std::filesystem::path& file, std::int16_t level) {
    return {file.filename().string(), (*ReadPackLevel(file, level))->linesHash};
  }

  ScratchFolder folder = testing::MakeScratchFolder();
  std::filesystem::path pack = Write(folder.Path() / "caves.quarzel", kLevels);
};

TEST(BestTime, IsMinutesSecondsAndTenths) {
  const std::pair<std::int64_t, const char*> cases[] = {{0, "0:00,0"},     {49, "0:00,0"},       {950, "0:01,0"},
                                                        {61234, "1:01,2"}, {3599949, "59:59,9"}, {3600000, "60:00,0"}};
  for (const auto& [ms, text] : cases) EXPECT_EQ(BestTimeText(ms), QString::fromUtf8(text)) << ms;
}

// The completed levels are marked, known by their own lines: an attempt
// that did not reach the exit marks nothing, an edited level loses its mark
// and a copy of the pack elsewhere keeps them.
TEST_F(Marks, FollowTheCompletedLevelsAndTheirLines) {
  ProgressTable progress;
  progress[KeyOf(pack, 1)] = {false, 0, 0, 3, 3};
  progress[KeyOf(pack, 2)] = {true, 7040, 1, 2, 1};
  progress[{"other.quarzel", KeyOf(pack, 3).linesHash}] = {true, 100, 0, 1, 0};
  EXPECT_EQ(LevelMarks(pack, progress), (QStringList{"", QString::fromUtf8("✓ 0:07,0"), ""}));
  EXPECT_EQ(PackMark(pack, progress), QString::fromUtf8("1 из 3"));

  const auto moved = Write(folder.Path() / "elsewhere" / "caves.quarzel", kLevels);
  EXPECT_EQ(LevelMarks(moved, progress), LevelMarks(pack, progress));
  std::string edited = kLevels;
  edited.replace(edited.find("#*7e#"), 5, "#*e7#");
  const auto changed = Write(folder.Path() / "edited" / "caves.quarzel", edited);
  EXPECT_EQ(LevelMarks(changed, progress), QStringList({"", "", ""}));
  EXPECT_EQ(PackMark(changed, progress), QString());

  progress.erase(KeyOf(pack, 2));
  EXPECT_TRUE(LevelMarks(pack, progress).isEmpty()) << "a pack with nothing completed is not read";
  EXPECT_EQ(PackMark(pack, progress), QString());
}

QImage Picture(QWidget& widget) {
  widget.show();
  QTest::qWait(0);
  return widget.grab().toImage();
}

// A player who has completed nothing sees the choosers as they always were;
// a mark shows in its entry without changing what the entry names.
TEST_F(Marks, ChoosersWithoutMarksAreAsEverAndMarksLeaveTheEntriesNamed) {
  LevelDialog plain(nullptr, TestDialogArt(), pack, 2);
  LevelDialog unmarked(nullptr, TestDialogArt(), pack, 2, {"", "", ""});
  LevelDialog marked(nullptr, TestDialogArt(), pack, 2, {"", QString::fromUtf8("✓ 0:07,0"), ""});
  const QImage before = Picture(plain);
  EXPECT_EQ(Picture(unmarked), before);
  EXPECT_NE(Picture(marked), before);
  QListWidget* list = marked.findChild<QListWidget*>("lstLevNum");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->item(1)->text(), "Cave");
  EXPECT_EQ(marked.PreviewCaption(), plain.PreviewCaption());
  EXPECT_EQ(list->horizontalScrollBar()->maximum(),
            plain.findChild<QListWidget*>("lstLevNum")->horizontalScrollBar()->maximum());

  const QStringList packs = {"a.quarzel", "caves.quarzel"};
  PacksDialog plainPacks(nullptr, TestDialogArt(), packs);
  PacksDialog unmarkedPacks(nullptr, TestDialogArt(), packs, {"", ""});
  PacksDialog markedPacks(nullptr, TestDialogArt(), packs, {"", QString::fromUtf8("1 из 3")});
  const QImage packsBefore = Picture(plainPacks);
  EXPECT_EQ(Picture(unmarkedPacks), packsBefore);
  EXPECT_NE(Picture(markedPacks), packsBefore);
  QListWidget* files = markedPacks.findChild<QListWidget*>("files");
  ASSERT_NE(files, nullptr);
  files->setCurrentRow(1);
  QTest::keyClick(files, Qt::Key_Return);
  EXPECT_EQ(markedPacks.Choice().fileName, "caves.quarzel");
}

// The level chooser's list is narrow and scrolls sideways: a mark stays
// inside what of the list shows, whatever the width of its entries.
TEST(MarkDelegate, KeepsTheMarkInsideTheVisibleList) {
  QListWidget list;
  list.resize(100, 60);
  list.addItem("Cave");
  list.addItem("A level whose name runs far past the list's right edge");
  ShowMarks(list, {QString::fromUtf8("✓ 0:07,0"), ""});
  list.show();
  QTest::qWait(0);
  const int visible = list.viewport()->width();
  QStyleOptionViewItem option;
  option.initFrom(list.viewport());
  option.widget = &list;
  option.rect = QRect(0, 0, visible + 200, 20);
  option.font = list.font();
  QImage picture(visible + 200, 20, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  list.itemDelegate()->paint(&painter, option, list.model()->index(0, 0));
  painter.end();
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = visible; x < picture.width(); ++x) {
      ASSERT_EQ(picture.pixel(x, y), QColor(Qt::white).rgb()) << "drawn past the visible list at " << x << "," << y;
    }
  }
  bool markShown = false;
  for (int y = 0; y < picture.height() && !markShown; ++y) {
    for (int x = visible / 2; x < visible && !markShown; ++x)
      markShown = picture.pixel(x, y) != QColor(Qt::white).rgb();
  }
  EXPECT_TRUE(markShown) << "the mark at the right of what shows";
}

}  // namespace
}  // namespace quarzel::desktop
