// A write that fails (a full disk, a read-only folder, a path that cannot
// be) leaves the old file whole and no temporary file behind.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "persist/atomic_file.h"
#include "persist/hiscores.h"
#include "persist/settings.h"
#include "test_support.h"
#include "world/text_codec.h"

namespace quarzel {
namespace {

using testing::kRunAsUser;
using testing::NamesIn;
using testing::OnAFullDisk;
using testing::ReadFile;
using testing::TestGame;

constexpr char kOldSettings[] = "/levels/old.quarzel\r\n";

class SafeWrites : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder);
    t->folders.settings = folder / kSettingsFileName;
    std::ofstream(t->folders.settings, std::ios::binary) << kOldSettings;
    t->world.packPath = "/levels/a new pack with a long name, so that it does not fit.quarzel";
  }

  // The settings file as it was, and nothing else in its folder.
  void ExpectOldFileWhole() {
    EXPECT_EQ(ReadFile(t->folders.settings), kOldSettings);
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{kSettingsFileName});
  }

  TestGame t;
  std::filesystem::path folder = t.folder / "settings";
};

TEST_F(SafeWrites, AFullDiskLeavesTheOldFileWhole) {
  Result<> written = Done();
  OnAFullDisk(8, [&] { written = ShutDown(*t); });
  ASSERT_FALSE(written);
  EXPECT_FALSE(written.error().empty());
  ExpectOldFileWhole();
}

TEST_F(SafeWrites, AHiscoreThatCannotBeSavedLeavesTheOldTableAndIsTold) {
  t->world.packPath = PathToUtf8(folder / "p.quarzel");
  t->world.score = 5;
  t.ui.answer = "Первый";
  RecordHiscore(*t);
  const std::filesystem::path table = HiscoreFile(*t);
  const std::optional<std::string> oldTable = ReadFile(table);
  ASSERT_EQ(oldTable.value_or("").size(), 1280u);

  t->world.score = 9;
  t.ui.answer = "Второй";
  OnAFullDisk(1000, [&] { RecordHiscore(*t); });
  EXPECT_EQ(ReadFile(table), oldTable);
  ASSERT_EQ(t.ui.messages.size(), 1u);
  EXPECT_NE(t.ui.messages[0].find("Не удалось сохранить рекорд"), std::string::npos) << t.ui.messages[0];
  EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"p.quarzel.hs", kSettingsFileName}));
}

TEST_F(SafeWrites, AReadOnlyFolderLeavesTheOldFileWhole) {
  std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const bool stillWritable = access(folder.c_str(), W_OK) == 0;  // so it is for root
  const Result<> written = stillWritable ? Done() : ShutDown(*t);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  if (stillWritable) GTEST_SKIP() << kRunAsUser;

  ASSERT_FALSE(written);
  EXPECT_FALSE(written.error().empty());
  ExpectOldFileWhole();
}

// The player hears of a failed save in a message box, unless the game is
// closed by a signal, which must not wait for anyone, or the path is one the
// settings cannot hold: that goes to standard error only.
TEST_F(SafeWrites, AFailedSaveAtTheEndIsToldToThePlayer) {
  struct Case {
    const char* what;
    std::string packPath;
    bool quietly;
    bool told;
  };
  const Case cases[] = {
      {"a close by the player", "/levels/new.quarzel", false, true},
      {"a close by signal", "/levels/new.quarzel", true, false},
      {"a path of two lines", "/levels/two\nlines.quarzel", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.ui.messages.clear();
    t->world.packPath = c.packPath;
    std::optional<Result<>> saved;
    OnAFullDisk(8, [&] { saved.emplace(CloseSession(*t, c.quietly)); });
    ASSERT_FALSE(*saved);
    EXPECT_FALSE(saved->error().empty());
    ASSERT_EQ(t.ui.messages.size(), c.told ? 1u : 0u);
    if (c.told) {
      EXPECT_TRUE(t.ui.messages[0].starts_with("Ошибка: Не удалось сохранить настройки")) << t.ui.messages[0];
    }
    ExpectOldFileWhole();
  }
  t->world.packPath = "/levels/new.quarzel";
  EXPECT_TRUE(CloseSession(*t, false));
  EXPECT_TRUE(t.ui.messages.empty());
}

TEST_F(SafeWrites, APathThatCannotBeFailsAndLeavesNothing) {
  // The parent is a file: nothing can be created there.
  const auto underAFile = WriteFileAtomically(t->folders.settings / "quarzel.ini", "x");
  ASSERT_FALSE(underAFile);
  EXPECT_FALSE(underAFile.error().empty());
  // The player is told why in the game's words.
  EXPECT_EQ(WriteFailureReason(underAFile.failure().error), MessageId::NotAFolder);
  // The target is a folder: the rename fails after the write.
  const std::filesystem::path taken = folder / "taken";
  std::filesystem::create_directories(taken / "inside");
  const auto overAFolder = WriteFileAtomically(taken, "x");
  ASSERT_FALSE(overAFolder);
  EXPECT_FALSE(overAFolder.error().empty());
  EXPECT_EQ(WriteFailureReason(overAFolder.failure().error), MessageId::WriteFailed);
  std::filesystem::remove_all(taken);
  ExpectOldFileWhole();
}

TEST_F(SafeWrites, ASuccessfulWriteReplacesTheFileWhole) {
  const Result<> written = ShutDown(*t);
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(ReadFile(t->folders.settings), SettingsLine(t->world.packPath));
  EXPECT_EQ(NamesIn(folder), std::vector<std::string>{kSettingsFileName});
}

}  // namespace
}  // namespace quarzel
