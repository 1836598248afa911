#include <iostream>

#include "sim/simulation.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  return quarzel::sim::RunSimulation(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
