#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "headless/headless_run.h"
#include "headless/input_script.h"
#include "headless/tape_replay.h"
#include "scratch_folder.h"
#include "tape/tape_reader.h"

namespace quarzel::headless {
namespace {

// The exit is open from the start, two steps right of the player.
constexpr char kPack[] = "######################\r\n#*.e.................#\r\n######################\r\n\r\n";

TEST(KeyScriptTape, IsATapeOnWhichTheScriptCompletesTheLevelAsHeadlessly) {
  const ScratchFolder scratch = testing::MakeScratchFolder();
  const std::filesystem::path pack = scratch.Path() / "p.quarzel";
  std::ofstream(pack, std::ios::binary) << kPack;
  struct Case {
    const char* script;
    bool completes;
  };
  for (const Case& c : {Case{"0.000 press Right\n0.400 release Right\n", true},
                        Case{"0.000 press Left\n0.400 release Left\n", false}}) {
    std::istringstream script(c.script);
    const Result<std::vector<ScriptEvent>> events = ParseInputScript(script);
    ASSERT_TRUE(events);
    const Result<bool> completed = PlayLevel(pack, {1, 7, 0, std::nullopt, *events});
    ASSERT_TRUE(completed);
    EXPECT_EQ(*completed, c.completes) << c.script;
    const Result<std::string> recorded = RecordKeyScript(c.script, pack, 7);
    ASSERT_TRUE(recorded) << recorded.error();
    const Result<tape::Tape> tape = tape::ParseTape(*recorded);
    ASSERT_TRUE(tape) << tape.error();
    EXPECT_EQ(tape->seed, 7u);
    const std::filesystem::path file = scratch.Path() / "script.qztape";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << *recorded;
    // The attempt on the tape, taken as a test play's is, completes the level too.
    EXPECT_EQ(ProvenSolution(file, 1, pack).has_value(), c.completes) << c.script;
  }
  EXPECT_FALSE(RecordKeyScript("0.000 press Nothing\n", pack, 1));
  EXPECT_FALSE(RecordKeyScript("0.000 press Right\n", scratch.Path() / "missing.quarzel", 1));
}

}  // namespace
}  // namespace quarzel::headless
