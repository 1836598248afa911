#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quarzel::sim {

// quarzel-sim --check [--solutions DIR] PACK: reads the pack as the pack
// checker does, then plays each level with no key pressed and, with DIR,
// its recorded route DIR/NN.keys. Returns the checker's status, 2 for a
// usage error.
int RunCheck(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace quarzel::sim
