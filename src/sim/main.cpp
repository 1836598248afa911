#include <signal.h>

#include <iostream>

#include "sim/simulation.h"

int main(int argc, char** argv) {
  // A write past a file-size limit fails and is reported instead of ending the run.
  ::signal(SIGXFSZ, SIG_IGN);
  std::ios::sync_with_stdio(false);
  return quarzel::sim::RunSimulation(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
