#include "editor/level_link.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace quarzel::editor {
namespace {

// What the page reads back from a fragment: the text qUncompress gives.
std::string LinkedText(const QString& fragment) {
  const QByteArray coded = fragment.mid(static_cast<qsizetype>(std::char_traits<char>::length("#level="))).toLatin1();
  return qUncompress(QByteArray::fromBase64(coded, QByteArray::Base64UrlEncoding)).toStdString();
}

TEST(LevelLink, CarriesTheLevelsOwnLinesAsUtf8) {
  PackLevel level;
  SetLevelName(level, "Свой уровень");
  level.count = "2";
  level.hint = "Вправо";
  level.rows = {"######", "#*77e#", "######"};
  const QString fragment = LevelLinkFragment(level);

  EXPECT_TRUE(fragment.startsWith("#level="));
  // Nothing in it needs escaping in an address.
  EXPECT_TRUE(QRegularExpression("^#level=[A-Za-z0-9_-]+$").match(fragment).hasMatch()) << fragment.toStdString();
  const std::string text = LinkedText(fragment);
  EXPECT_EQ(text, ";name=Свой уровень\n2\n!Вправо\n######\n#*77e#\n######\n\n");
  EXPECT_EQ(ParsePack(text).levels.front(), level);
}

}  // namespace
}  // namespace quarzel::editor
