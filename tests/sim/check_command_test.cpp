// The runner's --check plays each level: a cave that falls apart before the
// player's first key, or a recorded route that forgives no late start, is
// told at the level's first line.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "headless/move_script.h"
#include "sim/simulation.h"
#include "test_support.h"
#include "world/text_codec.h"

namespace quarzel {
namespace {

using testing::TestGame;

const std::filesystem::path kSourceDir = PathFromUtf8(QUARZEL_SOURCE_DIR);

// Levels of a pack, each a list of rows, written with CR LF.
std::string Pack(const std::vector<std::vector<std::string>>& levels) {
  std::string text;
  for (const std::vector<std::string>& level : levels) {
    if (!text.empty()) text += "\r\n";
    for (const std::string& row : level) text += row + "\r\n";
  }
  return text;
}

// A corridor to the exit, and under it a shaft with a growing wall at its
// foot `depth` empty cells below: it grows up a cell at a time and walls the
// exit in when it reaches the corridor.
std::vector<std::string> ClosingCorridor(int depth) {
  std::vector<std::string> rows = {"#########", "#*     e#"};
  for (int i = 0; i < depth; ++i) rows.emplace_back("#### ####");
  rows.emplace_back("####|####");
  rows.emplace_back("#########");
  return rows;
}

// The lines of the report that come of playing the levels.
std::vector<std::string> PlayedFindings(const std::string& report) {
  std::vector<std::string> lines;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) {
    if (line.find("no key pressed") != std::string::npos || line.find("recorded route") != std::string::npos) {
      lines.push_back(line);
    }
  }
  return lines;
}

struct Expected {
  int line;
  std::string head;  // "warning: level N" or "note: level N"
  std::string text;
};

struct Case {
  const char* name;
  std::vector<std::vector<std::string>> levels;
  std::map<int, std::string> routes;  // moves recorded for a level
  bool withRoutes;
  std::vector<Expected> findings;  // all of them, in the order reported
};

TEST(CheckCommand, TellsACaveThatFallsApartAndARouteWithoutSlack) {
  const Case cases[] = {
      {"a crawler under a boulder, with a crystal in its blast",
       {{"#########", "#*.o..e.#", "#.. 7...#", "#..%....#", "#########"}},
       {},
       false,
       {{1, "warning: level 1", "with no key pressed a crawler dies at 0.00 s"},
        {1, "warning: level 1", "a crystal is destroyed at 0.00 s: the cave falls apart"}}},
      {"a butterfly under a boulder",
       {{"#########", "#*.o..e.#", "#.. ....#", "#..!....#", "#########"}},
       {},
       false,
       {{1, "warning: level 1", "with no key pressed a butterfly dies at 0.00 s"}}},
      {"a growing wall that closes the way to the exit, in the second level",
       {{"#######", "#*7  e#", "#######"}, ClosingCorridor(4)},
       {},
       false,
       {{5, "warning: level 2", "with no key pressed the exit is walled in at 3.20 s"}}},
      {"a crawler that patrols its room and a boulder on dirt",
       {{"#########", "#*.o..e.#", "#...7...#", "#wwwww..#", "#w % w..#", "#wwwww..#", "#########"}},
       {},
       false,
       {}},
      {"routes with slack, with too little, that fail and that are missing",
       {ClosingCorridor(4), ClosingCorridor(1), ClosingCorridor(4), ClosingCorridor(4)},
       {{1, "R6"}, {2, "R6"}, {3, "L2"}},
       true,
       {{1, "warning: level 1", "the exit is walled in at 3.20 s"},
        {1, "note: level 1", "01.keys completes it with 32 of seeds 1-32 and begun up to 3.0 s late"},
        {10, "warning: level 2", "the exit is walled in at 0.80 s"},
        {10, "warning: level 2", "02.keys leaves 0.5 s of slack: begun 0.6 s late it no longer completes the level"},
        {10, "note: level 2", "02.keys completes it with 32 of seeds 1-32 and begun up to 0.5 s late"},
        {16, "warning: level 3", "the exit is walled in at 3.20 s"},
        {16, "warning: level 3", "03.keys does not complete the level"},
        {25, "warning: level 4", "the exit is walled in at 3.20 s"},
        {25, "note: level 4", "no recorded route"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame t;
    const std::filesystem::path pack = t.WriteFile("p.quarzel", Pack(c.levels));
    const std::filesystem::path routes = t.folder / "routes";
    std::filesystem::create_directory(routes);
    for (const auto& [level, moves] : c.routes) {
      const Result<std::string> script = headless::MovesToKeyScript(moves);
      ASSERT_TRUE(script) << script.error();
      t.WriteFile("routes/0" + std::to_string(level) + ".keys", *script);
    }
    std::vector<std::string> arguments = {"--check"};
    if (c.withRoutes) arguments.insert(arguments.end(), {"--solutions", PathToUtf8(routes)});
    arguments.push_back(PathToUtf8(pack));
    std::ostringstream out, err;
    EXPECT_EQ(sim::RunSimulation(arguments, out, err), 0) << err.str();
    const std::vector<std::string> lines = PlayedFindings(out.str());
    ASSERT_EQ(lines.size(), c.findings.size()) << out.str();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const Expected& e = c.findings[i];
      const std::string head = PathToUtf8(pack) + ":" + std::to_string(e.line) + ": " + e.head + ": ";
      EXPECT_EQ(lines[i].rfind(head, 0), 0u) << lines[i];
      EXPECT_NE(lines[i].find(e.text), std::string::npos) << lines[i];
    }
  }
}

TEST(CheckCommand, RefusesWhatItCannotTake) {
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--check"},
                                                    {"--check", "--solutions"},
                                                    {"--check", "--level", "2", "p.quarzel"},
                                                    {"--check", "a.quarzel", "b.quarzel"}}) {
    std::ostringstream out, err;
    EXPECT_EQ(sim::RunSimulation(arguments, out, err), 2) << arguments.size();
    EXPECT_NE(err.str().find("--check"), std::string::npos) << err.str();
  }
}

// No shipped cave loses an enemy or a crystal, or walls its exit in, while
// a new player is still looking at it.
TEST(ShippedPacks, StayWholeBeforeTheFirstKey) {
  for (const char* pack : {"Training", "Quarzel", "Caves"}) {
    SCOPED_TRACE(pack);
    TestGame t;
    const std::filesystem::path copy = t.folder / (std::string(pack) + ".quarzel");
    std::filesystem::copy_file(kSourceDir / "assets" / (std::string(pack) + ".quarzel"), copy);
    std::ostringstream out, err;
    ASSERT_EQ(sim::RunSimulation({"--check", PathToUtf8(copy)}, out, err), 0) << err.str() << out.str();
    EXPECT_EQ(PlayedFindings(out.str()), std::vector<std::string>{}) << out.str();
  }
}

}  // namespace
}  // namespace quarzel
