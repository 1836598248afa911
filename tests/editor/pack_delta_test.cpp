#include "editor/pack_delta.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/level_edit.h"

namespace quarzel::editor {
namespace {

// A level of 200 x 200 whose rows all differ, read from a file so that its
// lines have a source.
PackLevel BigLevel(char seed) {
  std::string text = ";name=Большой " + std::string(1, seed) + "\r\n!подсказка\n";
  for (int y = 0; y < 200; ++y) {
    std::string row(200, '.');
    for (int x = 0; x < 200; ++x) row[static_cast<std::size_t>(x)] = "#.*ow7e "[(x * 7 + y * 13 + seed) % 8];
    text += row + (y % 3 == 0 ? "\n" : "\r\n");
  }
  return ParsePack(text).levels.at(0);
}

bool SameWithSource(const PackLevel& a, const PackLevel& b) {
  return a == b && a.source == b.source;
}

// Every change of a level comes back exactly on undo and again on redo, and
// keeps about as many bytes as it changed.
TEST(PackDelta, ALevelsChangeKeepsWhatChanged) {
  struct Case {
    const char* name;
    std::function<void(PackLevel&)> edit;
    std::size_t atMost;  // bytes the change may keep
  };
  const Case cases[] = {
      {"one cell",
       [](PackLevel& l) {
         SetLetter(l, {5, 7}, 'w');
       },
       24},
      {"a cell beyond a short row",
       [](PackLevel& l) {
         l.rows[3].resize(50);
         SetLetter(l, {120, 3}, 'o');
       },
       400},
      {"a filled rectangle",
       [](PackLevel& l) {
         for (const CellPos c : RectangleCells({10, 10}, {189, 189}, true)) SetLetter(l, c, 'o');
       },
       8000},
      {"the name", [](PackLevel& l) { SetLevelName(l, "Новое"); }, 80},
      {"a hint removed", [](PackLevel& l) { l.hint.reset(); }, 40},
      {"grown at the right and bottom",
       [](PackLevel& l) {
         l = ResizeLevel(l, {200, 200, GrowSide::End, GrowSide::End, '.', true});
       },
       2000},
      {"shrunk from the left and top",
       [](PackLevel& l) {
         l = ResizeLevel(l, {180, 180, GrowSide::Start, GrowSide::Start, '.', true});
       },
       12000},
      {"shrunk at the right and bottom",
       [](PackLevel& l) {
         l = ResizeLevel(l, {180, 180, GrowSide::End, GrowSide::End, ' ', false});
       },
       12000},
      {"grown at the left and top",
       [](PackLevel& l) {
         l = ResizeLevel(l, {180, 180, GrowSide::End, GrowSide::End, ' ', false});
         l = ResizeLevel(l, {200, 200, GrowSide::Start, GrowSide::Start, ' ', false});
       },
       12000},
      {"its source", [](PackLevel& l) { l.source.blankEnd = "\r"; }, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PackLevel before = BigLevel('a');
    PackLevel after = before;
    c.edit(after);
    const LevelDelta delta = LevelDelta::Between(before, after);
    EXPECT_LE(delta.Size(), c.atMost);
    PackLevel level = before;
    delta.Apply(level);
    EXPECT_TRUE(SameWithSource(level, after));
    delta.Revert(level);
    EXPECT_TRUE(SameWithSource(level, before));
  }
}

// A list edit keeps the levels it removed, but only the index of one it
// copied or moved or removed while a copy stays; levels it added anew are
// kept whole.
TEST(PackDelta, AListEditKeepsAnIndexOrTheLevelsItAddedOrRemoved) {
  struct Case {
    const char* name;
    std::function<void(std::vector<PackLevel>&)> edit;
    std::size_t atMost;
  };
  const Case cases[] = {
      {"moved down", [](auto& l) { std::swap(l[1], l[2]); }, 16},
      {"moved up over several", [](auto& l) { std::rotate(l.begin() + 1, l.begin() + 3, l.begin() + 4); }, 16},
      {"copied", [](auto& l) { l.insert(l.begin() + 2, l[1]); }, 16},
      {"copied to the end", [](auto& l) { l.push_back(l[0]); }, 16},
      {"a new level added", [](auto& l) { l.insert(l.begin(), NewLevel()); }, 600},
      {"deleted", [](auto& l) { l.erase(l.begin() + 2); }, 45000},
      {"a level deleted that has a copy", [](auto& l) { l.erase(l.begin() + 1); }, 16},
      {"its copy deleted", [](auto& l) { l.pop_back(); }, 16},
      {"all deleted", [](auto& l) { l.clear(); }, 180000},
      {"one changed",
       [](auto& l) {
         SetLetter(l[2], {1, 1}, 'e');
       },
       24},
      {"two swapped and one changed",
       [](auto& l) {
         std::swap(l[0], l[3]);
         SetLetter(l[1], {1, 1}, 'e');
       },
       180000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<PackLevel> before = {BigLevel('a'), BigLevel('b'), BigLevel('c'), BigLevel('d'), BigLevel('b')};
    std::vector<PackLevel> after = before;
    c.edit(after);
    const LevelsDelta delta = LevelsDelta::Between(before, after);
    EXPECT_LE(delta.Size(), c.atMost);
    std::vector<PackLevel> levels = before;
    delta.Apply(levels);
    ASSERT_EQ(levels.size(), after.size());
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_TRUE(SameWithSource(levels[i], after[i])) << i;
    delta.Revert(levels);
    ASSERT_EQ(levels.size(), before.size());
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_TRUE(SameWithSource(levels[i], before[i])) << i;
  }
}

}  // namespace
}  // namespace quarzel::editor
