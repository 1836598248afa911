#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quarzel::sim {

// quarzel-sim --replay TAPE [--solution LEVEL] [PACK]: plays a tape at full
// speed and checks that the game stays in step with it. Exit status 0 when it
// played to its end in step, 2 for a bad tape or command line, 3 when the pack
// is not the tape's or the game went out of step, 4 for a tape recorded with
// other rules; with --solution, 1 when no attempt completed LEVEL or its
// script does not complete it in the runner.
// quarzel-sim --stats TAPE...: per pack and level, what the tapes hold.
int RunStats(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

int RunReplay(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace quarzel::sim
