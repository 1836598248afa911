#include "desktop/preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace quarzel::desktop {
namespace {

class PreferencesFolder : public ::testing::Test {
 protected:
  QString File(const QString& name = "preferences.ini") const { return folder_.filePath(name); }
  void Write(const QString& name, const std::string& content) const {
    std::ofstream(File(name).toStdString()) << content;
  }
  std::string Read(const QString& name = "preferences.ini") const {
    std::ifstream in(File(name).toStdString());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  QTemporaryDir folder_;
};

TEST_F(PreferencesFolder, EveryChoiceComesBack) {
  for (const Preferences& chosen :
       {Preferences{1, false, ""}, Preferences{2, false, "en"}, Preferences{3, true, ""}, Preferences{4, true, "en"},
        Preferences{1, true, "en"}, Preferences{2, true, "", true}, Preferences{1, false, "en", true}}) {
    ASSERT_TRUE(SavePreferences(File(), chosen));
    EXPECT_EQ(LoadPreferences(File()), chosen)
        << chosen.zoom << " " << chosen.fullScreen << " " << chosen.language.toStdString() << " " << chosen.fillView;
  }
}

TEST_F(PreferencesFolder, MissingOrBrokenValuesAreTheDefaults) {
  EXPECT_EQ(LoadPreferences(File("none.ini")), Preferences{});
  struct Case {
    const char* content;
    Preferences expected;
  };
  int caseNumber = 0;
  for (const Case& c :
       {Case{"", {}}, Case{"[window]\nzoom=9\n", {}}, Case{"[window]\nzoom=0\n", {}}, Case{"[window]\nzoom=-2\n", {}},
        Case{"[window]\nzoom=two\nfullScreen=true\n", {1, true, ""}}, Case{"[window]\nzoom=3\n", {3, false, ""}},
        Case{"garbage without a section", {}}, Case{"[text]\nlanguage=en\n", {1, false, "en"}},
        Case{"[text]\nlanguage=de\n", {}}, Case{"[text]\nlanguage=../../x\n", {}},
        Case{"[window]\nview=fill\n", {1, false, "", true}}, Case{"[window]\nview=fixed\n", {}},
        Case{"[window]\nview=all\n", {}},
        // Only what the game writes itself is understood.
        Case{"[window]\nfullScreen=maybe\n", {}}, Case{"[window]\nfullScreen=1\n", {}},
        Case{"[window]\nfullScreen=TRUE\n", {}}, Case{"[window]\nfullScreen=true, false\n", {}},
        Case{"[window]\nfullScreen=false\nzoom=2\n", {2, false, ""}}, Case{"[window]\nzoom=2.0\n", {}},
        Case{"[window]\nzoom=+2\n", {}}, Case{"[window]\nzoom=0x2\n", {}}, Case{"[window]\nzoom=02x\n", {}},
        Case{"[text]\nlanguage=en, en\n", {}}, Case{"[window]\nview=FILL\n", {}}}) {
    // A file of its own for each case: QSettings keeps what it read of a
    // file until the file's time or size changes.
    const QString name = QString("case%1.ini").arg(++caseNumber);
    Write(name, c.content);
    EXPECT_EQ(LoadPreferences(File(name)), c.expected) << c.content;
  }
}

TEST_F(PreferencesFolder, AValueNotUnderstoodStaysUntilChosenAnew) {
  Write("preferences.ini", "[window]\nfullScreen=maybe\nzoom=2\n[other]\nkept=yes\n");
  ASSERT_TRUE(SavePreferences(File(), Preferences{3, false, ""}));
  const std::string saved = Read();
  EXPECT_NE(saved.find("fullScreen=maybe"), std::string::npos) << saved;
  EXPECT_NE(saved.find("zoom=3"), std::string::npos) << saved;
  EXPECT_NE(saved.find("kept=yes"), std::string::npos) << saved;
  EXPECT_EQ(LoadPreferences(File()), (Preferences{3, false, ""}));

  ASSERT_TRUE(SavePreferences(File(), Preferences{3, true, ""}));
  EXPECT_EQ(LoadPreferences(File()), (Preferences{3, true, ""})) << Read();
  EXPECT_EQ(Read().find("maybe"), std::string::npos);
}

// Opening a pipe for reading waits for a writer, and nothing would ever write.
TEST_F(PreferencesFolder, APipeIsNoPreferencesAndStaysAPipe) {
  ASSERT_EQ(::mkfifo(File().toLocal8Bit().constData(), 0600), 0);
  std::ostringstream told;
  std::streambuf* const console = std::cerr.rdbuf(told.rdbuf());
  const Preferences loaded = LoadPreferences(File());
  const Preferences again = LoadPreferences(File());
  const bool saved = SavePreferences(File(), Preferences{2, true, "en"});
  std::cerr.rdbuf(console);
  EXPECT_EQ(loaded, Preferences{});
  EXPECT_EQ(again, Preferences{});
  EXPECT_TRUE(saved);
  struct stat status {};
  ASSERT_EQ(::stat(File().toLocal8Bit().constData(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
  const std::string text = told.str();
  EXPECT_NE(text.find(File().toStdString()), std::string::npos) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

TEST_F(PreferencesFolder, AFileThatCannotBeWrittenIsReported) {
  Write("preferences.ini", "");  // a file where the folder would have to be
  EXPECT_FALSE(SavePreferences(File() + "/preferences.ini", Preferences{2, false, ""}));
}

TEST_F(PreferencesFolder, LiveInTheConfigurationFolder) {
  // The environment belongs to the whole process, so the old value is kept to be put back for the
  // tests that run afterwards.
  const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", folder_.path().toUtf8());
  EXPECT_EQ(PreferencesFile(), folder_.path() + "/quarzel/preferences.ini");
  qputenv("XDG_CONFIG_HOME", saved);
}

}  // namespace
}  // namespace quarzel::desktop
