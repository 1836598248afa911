#pragma once

// The player's tapes as files of one folder: each is written under a
// temporary name while its game goes on, then named after its pack, the
// date and the final score. The newest tapes and every tape of a game that
// entered a hiscore table are kept, older ones removed. What a game cut off
// by the end of its program left is made a tape of its own, marked as cut.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include "core/ports.h"
#include "persist/locked_file.h"
#include "tape/tape_recorder.h"

namespace quarzel::tape {

inline constexpr char kTapeExtension[] = ".qztape";
inline constexpr std::size_t kTapesKept = 50;

// How a tape ended: with its game, or cut off, its end made up afterwards.
enum class TapeEnding { Finished, Cut };

// The name of a tape, e.g. "Quarzel_2026-12-23_17-30-05_120.qztape": "_2",
// "_3", ... for the second and later tape that would have the same name,
// then "_cut" for a cut tape, "_hiscore" for a game that entered the table and
// "_practice" for a game played in practice.
std::string TapeFileName(const std::string& packPath, std::tm date, const TapeSummary& summary,
                         TapeEnding ending = TapeEnding::Finished, int copy = 1);

// The name of a level's record tape, e.g.
// "Quarzel_7_0123456789abcdef_record.qztape": the pack, the level's number and
// the hash of its lines.
std::string RecordFileName(const std::string& packPath, std::int16_t levelNumber, std::uint64_t linesHash);

// Removes the oldest tapes of `folder` beyond the newest `kept`, except those
// of games that entered a hiscore table and the levels' records.
void RemoveOldTapes(const std::filesystem::path& folder, std::size_t kept);

class TapeFolder : public TapeShelf {
 public:
  // Tapes go to `folder`. A tape whose game was cut off is played on its
  // pack, found as the game finds it (`programFolder` holds the packs of
  // relative paths), to tell how far its game got. `ui` is told once when
  // the folder cannot be written, and once when a level's record cannot be
  // kept. `partNumbers` tells apart the part files of tapes begun in the
  // same second.
  TapeFolder(
      std::filesystem::path folder, std::filesystem::path programFolder, UiShows& ui,
      std::function<std::uint32_t()> partNumbers = [] { return std::random_device{}(); })
      : folder_(std::move(folder)),
        programFolder_(std::move(programFolder)),
        ui_(ui),
        partNumbers_(std::move(partNumbers)) {}

  // The first Begin also makes tapes of what games cut off left in the
  // folder and no running game holds.
  void Begin(const std::string& packPath) override;
  void Append(std::string_view bytes) override;
  void Truncate(std::size_t bytes) override;
  void KeepRecord(const RecordSummary& summary, std::string_view bytes) override;
  void Finish(const TapeSummary& summary) override;
  std::string Written() const override;

  // Why the tape under way is not being written, or the last one could not
  // be named: the message the player was told. Nothing while the tape is
  // being written, or once it is named.
  const std::optional<Message>& Problem() const { return problem_; }

  // The last finished tape; empty before the first.
  const std::filesystem::path& LastTape() const { return lastTape_; }

 private:
  void SalvageCutTapes();
  // Makes a tape of what the part file of a tape begun at `began` holds, or
  // removes it when it holds nothing to play; true when a tape was named.
  bool SalvageCutTape(LockedFile& part, std::tm began);
  // Gives the part file the first name of the tape that is free.
  std::error_code NameTape(LockedFile& part, std::tm date, const TapeSummary& summary, TapeEnding ending) const;
  // Removes the part file of the tape under way after a failed write to it.
  void GiveUpTape(const std::error_code& error);
  // Notes why the tape is not written, and tells the player the first time.
  void Fail(const std::error_code& error);
  // Tells the player `message` unless `told` says it was.
  void TellOnce(bool& told, const Message& message);

  std::filesystem::path folder_;
  std::filesystem::path programFolder_;
  UiShows& ui_;
  std::function<std::uint32_t()> partNumbers_;
  bool salvaged_ = false;
  bool told_ = false;
  bool recordUnsavedTold_ = false;
  std::optional<LockedFile> part_;  // of the tape under way, while it is written
  std::tm started_{};
  std::optional<Message> problem_;
  std::filesystem::path lastTape_;
};

}  // namespace quarzel::tape
