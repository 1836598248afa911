// Writes the stress level's pack, for the scripts that run the game on it.
#include <iostream>

#include "stress_level.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: quarzel_stress_pack PATH\n";
    return 2;
  }
  if (!quarzel::bench::WriteStressPack(argv[1])) {
    std::cerr << "quarzel_stress_pack: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
