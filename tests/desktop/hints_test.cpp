// Every hint of every shipped pack is laid out in the real solution box (the
// message box that F1 opens): it must fit with a line to spare, since the box
// cuts off what does not fit and a font a little wider than ours would
// otherwise lose the last words.

#include <gtest/gtest.h>

#include <QLabel>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <vector>

#include "desktop/dialogs/text_dialogs.h"
#include "desktop_test_support.h"
#include "world/level_lines.h"
#include "world/line_reader.h"
#include "world/text_codec.h"

namespace quarzel::desktop {
namespace {

struct Hint {
  std::string pack;
  int line;  // in the pack file, from 1
  QString text;
};

void PrintTo(const Hint& h, std::ostream* out) {
  *out << h.pack << ":" << h.line;
}

// The solution lines of every level, read as the loader reads them.
std::vector<Hint> ShippedHints() {
  std::vector<Hint> hints;
  std::vector<std::filesystem::path> packs;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(TestAssetsFolder(), ignored)) {
    if (entry.path().extension() == ".quarzel") packs.push_back(entry.path());
  }
  std::sort(packs.begin(), packs.end());
  for (const auto& pack : packs) {
    std::ifstream file(pack, std::ios::binary);
    LineReader reader(file);
    LevelLineClassifier level;
    int number = 0;
    for (std::string line; reader.Next(line);) {
      ++number;
      if (line.empty()) {
        level = LevelLineClassifier();
      } else if (level.Next(line) == LevelLineKind::Solution) {
        hints.push_back({pack.filename().string(), number, QString::fromStdString(DecodeText(line.substr(1)))});
      }
    }
  }
  return hints;
}

TEST(ShippedHints, AreFound) {
  EXPECT_FALSE(ShippedHints().empty()) << "no pack in " << TestAssetsFolder();
}

class HintFitTest : public ::testing::TestWithParam<Hint> {};

TEST_P(HintFitTest, FitsTheSolutionBoxWithALineToSpare) {
  const Hint& hint = GetParam();
  MessageDialog box(nullptr, TestDialogArt());
  box.SetTitle("Решение");
  box.SetText(hint.text);
  const QLabel* text = box.findChild<QLabel*>("lblText");
  ASSERT_NE(text, nullptr);
  const int spacing = text->fontMetrics().lineSpacing();
  // The label lays out plain text as this does, and clips to its own size.
  const int needed =
      text->fontMetrics()
          .boundingRect(text->contentsRect(), static_cast<int>(text->alignment()) | Qt::TextWordWrap, text->text())
          .height();
  EXPECT_LE(needed, text->height() - spacing)
      << "needs " << needed / spacing << " lines of " << text->height() / spacing << ": " << hint.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Packs, HintFitTest, ::testing::ValuesIn(ShippedHints()),
                         [](const ::testing::TestParamInfo<Hint>& hint) {
                           std::string name = hint.param.pack + "_line" + std::to_string(hint.param.line);
                           std::replace_if(
                               name.begin(), name.end(),
                               [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                           return name;
                         });

}  // namespace
}  // namespace quarzel::desktop
