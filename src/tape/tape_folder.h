#pragma once

// The player's tapes as files of one folder: each is written under a
// temporary name while its game goes on, then named after its pack, the
// date and the final score. The newest tapes and every tape of a game that
// entered a hiscore table are kept, older ones removed.

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tape/tape_recorder.h"

namespace quarzel::tape {

inline constexpr char kTapeExtension[] = ".qztape";
inline constexpr std::size_t kTapesKept = 50;

// The name of a finished tape, e.g. "Quarzel_2026-12-23_17-30-05_120.qztape",
// with "_hiscore" before the extension for a game that entered the table.
std::string TapeFileName(const std::string& packPath, std::tm date, const TapeSummary& summary);

// Removes the oldest tapes of `folder` beyond the newest `kept`, except those
// of games that entered a hiscore table.
void RemoveOldTapes(const std::filesystem::path& folder, std::size_t kept);

class TapeFolder : public TapeShelf {
 public:
  explicit TapeFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
  ~TapeFolder() override;

  void Begin(const std::string& packPath) override;
  void Append(std::string_view bytes) override;
  void Finish(const TapeSummary& summary) override;
  std::string Written() const override;

  // The last finished tape; empty before the first.
  const std::filesystem::path& LastTape() const { return lastTape_; }

 private:
  std::filesystem::path folder_;
  std::filesystem::path partFile_;
  std::ofstream out_;
  std::tm started_{};
  std::filesystem::path lastTape_;
};

}  // namespace quarzel::tape
