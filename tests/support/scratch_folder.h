#pragma once

#include <stdexcept>
#include <utility>

#include "persist/scratch_folder.h"

namespace quarzel::testing {

// A scratch folder for a test, gone with the returned object; a test that
// cannot have one stops with the reason.
inline ScratchFolder MakeScratchFolder() {
  Result<ScratchFolder> made = ScratchFolder::Make();
  if (!made) throw std::runtime_error("no scratch folder: " + made.error());
  return std::move(*made);
}

}  // namespace quarzel::testing
