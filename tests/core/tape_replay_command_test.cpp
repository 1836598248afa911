// quarzel-sim --replay: the verdict on a tape, as exit status and the
// replay line, and the key script of an attempt that completed a level.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "sim/simulation.h"
#include "tape/tape_format.h"
#include "tape_test_support.h"
#include "world/text_codec.h"

namespace quarzel {
namespace {

using testing::RecordedSession;
using testing::TestGame;

using testing::RunSim;
using testing::SimRun;

// The search starts at the character before the final newline, so it finds the newline that ends
// the line before: "a\nb\n" gives "b\n". With a single line nothing is found, and npos + 1 wraps
// to 0, which returns the whole text.
std::string LastLine(const std::string& text) {
  const std::size_t start = text.rfind('\n', text.size() - 2);
  return text.substr(start + 1);
}

// The exit status sorts the outcomes: 0 for a tape that stays in step, 2 for arguments or files
// that cannot be used, 3 for a readable tape that belongs to another pack or leaves its recorded
// course.
TEST(ReplayCommand, TellsAGoodTapeFromABadOneAndFromAnotherPack) {
  TestGame t;
  const std::string pack = PathToUtf8(t.WriteFile("two.quarzel", testing::kTwoLevels));
  // Its text differs from the recorded pack only by a line break at the end, which is enough to
  // make it another pack.
  const std::string other = PathToUtf8(t.WriteFile("other.quarzel", std::string(testing::kTwoLevels) + "\r\n"));
  const testing::TapeParts p = testing::ShortTape(t.folder);
  std::string diverging = p.stream;
  // A key press is one byte, the base plus the key's number, so this turns a press of Right into
  // one of Down and leaves the length of the stream as it was. It relies on the short tape holding
  // such a press.
  diverging[diverging.find(static_cast<char>(tape::token::kKeyDownBase + static_cast<int>(Key::Right)))] =
      static_cast<char>(tape::token::kKeyDownBase + static_cast<int>(Key::Down));
  const std::string good = PathToUtf8(t.WriteFile("good.qztape", p.bytes));
  const std::string bad = PathToUtf8(t.WriteFile("bad.qztape", p.bytes.substr(0, p.bytes.size() - 1)));
  // The changed stream is framed anew under the old header, so the tape still reads as whole and
  // the difference comes out only in play, as status 3 and not 2.
  const std::string off = PathToUtf8(t.WriteFile("off.qztape", p.header + testing::Framed(diverging)));

  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* said;  // in the last line of the output or, failing that, in the error
  };
  const Case cases[] = {
      {"in step", {"--replay", good, pack}, 0, "replay level 2 score 1 lives 5 steps 50 time 0.490 in-step\n"},
      {"damaged", {"--replay", bad, pack}, 2, "the tape is cut short"},
      {"not there", {"--replay", PathToUtf8(t.folder / "none.qztape"), pack}, 2, "cannot read the tape"},
      {"no pack", {"--replay", good, PathToUtf8(t.folder / "none.quarzel")}, 2, "cannot read the pack"},
      {"another pack", {"--replay", good, other}, 3, "is not the pack the tape was recorded on"},
      {"out of step", {"--replay", off, pack}, 3, "went out of step"},
      {"no tape named", {"--replay"}, 2, "--replay needs a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SimRun run = RunSim(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    const std::string said = run.out.empty() ? run.err : LastLine(run.out) + run.err;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
  const SimRun inStep = RunSim({"--replay", good, pack});
  EXPECT_NE(inStep.out.find("at end\nlevel 2\nstate 0\nscore 1\n"), std::string::npos);
  // The start line, just before the verdict, tells where the tape began; the verdict itself gives
  // level 2 and score 1, where it ended.
  EXPECT_NE(inStep.out.find("\nstart level 1 score 0 lives 5\nreplay "), std::string::npos) << inStep.out;
  EXPECT_NE(LastLine(RunSim({"--replay", off, pack}).out).find(" diverged\n"), std::string::npos);
}

TEST(ReplayCommand, WritesTheScriptOfTheAttemptThatCompletedALevel) {
  TestGame t;
  const std::string pack = PathToUtf8(t.WriteFile("two.quarzel", testing::kTwoLevels));
  RecordedSession s(t.folder);
  s.Start("two.quarzel");
  // A death on level 1 first: the attempt that counts is the one after it.
  s.Menu(MenuCommand::Restart);
  for (double now = 0; now < 1; now += 0.01) s.Pass(now);
  // Space at 1 s begins the new attempt, once the passes above have given the death time to run
  // its course. The walk starts at 1.5.
  s.keys.Tap(Key::Space);
  s.Pass(1);
  testing::WalkRight(s, 1.5, 0.6);
  s.Stop();
  const std::string tape = PathToUtf8(t.WriteFile("walk.qztape", s.Tape(0)));

  const SimRun level1 = RunSim({"--replay", tape, "--solution", "1", pack});
  EXPECT_EQ(level1.status, 0) << level1.err;
  // Only the first line is compared, the one that lists the moves. It begins with the wait after
  // the restart, so the second spent on the lost attempt is not part of the script.
  EXPECT_EQ(level1.out.substr(0, level1.out.find('\n')),
            "# moves: .4 R3");  // half a second from the restart to the walk
  // The remark goes to the error stream, which leaves the output to the key script alone.
  EXPECT_NE(level1.err.find("completes level 1 in the runner"), std::string::npos) << level1.err;

  // The tape stops before level 2 is completed. That is status 1, apart from the 2 and 3 of a tape
  // that cannot be used or does not fit.
  const SimRun level2 = RunSim({"--replay", tape, "--solution", "2", pack});
  EXPECT_EQ(level2.status, 1);
  EXPECT_NE(level2.err.find("no attempt on the tape completes level 2"), std::string::npos) << level2.err;
}

}  // namespace
}  // namespace quarzel
