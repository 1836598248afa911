#include "desktop/preferences.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <string>

namespace quarzel::desktop {
namespace {

class PreferencesFolder : public ::testing::Test {
 protected:
  QString File(const QString& name = "preferences.ini") const { return folder_.filePath(name); }
  void Write(const QString& name, const std::string& content) const {
    std::ofstream(File(name).toStdString()) << content;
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
  for (const Case& c : {Case{"", {}}, Case{"[window]\nzoom=9\n", {}}, Case{"[window]\nzoom=0\n", {}},
                        Case{"[window]\nzoom=-2\n", {}}, Case{"[window]\nzoom=two\nfullScreen=true\n", {1, true, ""}},
                        Case{"[window]\nzoom=3\n", {3, false, ""}}, Case{"garbage without a section", {}},
                        Case{"[text]\nlanguage=en\n", {1, false, "en"}}, Case{"[text]\nlanguage=de\n", {}},
                        Case{"[text]\nlanguage=../../x\n", {}}, Case{"[window]\nview=fill\n", {1, false, "", true}},
                        Case{"[window]\nview=fixed\n", {}}, Case{"[window]\nview=all\n", {}}}) {
    // A file of its own for each case: QSettings keeps what it read of a
    // file until the file's time or size changes.
    const QString name = QString("case%1.ini").arg(++caseNumber);
    Write(name, c.content);
    EXPECT_EQ(LoadPreferences(File(name)), c.expected) << c.content;
  }
}

TEST_F(PreferencesFolder, AFileThatCannotBeWrittenIsReported) {
  Write("preferences.ini", "");  // a file where the folder would have to be
  EXPECT_FALSE(SavePreferences(File() + "/preferences.ini", Preferences{2, false, ""}));
}

TEST_F(PreferencesFolder, LiveInTheConfigurationFolder) {
  const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", folder_.path().toUtf8());
  EXPECT_EQ(PreferencesFile(), folder_.path() + "/quarzel/preferences.ini");
  qputenv("XDG_CONFIG_HOME", saved);
}

}  // namespace
}  // namespace quarzel::desktop
