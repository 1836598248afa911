#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quarzel::sim {

// quarzel-sim --solve: searches for a key script that completes a level,
// checks it in the runner and prints it. Returns 0 when one was found, 1 when
// the time ran out first, 2 for a usage error.
int RunSolve(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace quarzel::sim
