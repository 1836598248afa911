#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quarzel::sim {

// Runs quarzel-sim with its command-line arguments (without the program
// name), printing to `out` and usage errors to `err`; returns the exit status.
int RunSimulation(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace quarzel::sim
