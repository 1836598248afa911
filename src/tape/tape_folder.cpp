#include "tape/tape_folder.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <iomanip>
#include <limits>
#include <random>
#include <sstream>
#include <system_error>
#include <vector>

#include "core/texts.h"
#include "persist/atomic_file.h"
#include "tape/tape_format.h"
#include "tape/tape_salvage.h"
#include "world/text_codec.h"

namespace quarzel::tape {
namespace {

constexpr char kPartPrefix[] = "recording_";
constexpr char kPartExtension[] = ".part";
constexpr char kDateFormat[] = "%Y-%m-%d_%H-%M-%S";
constexpr char kCutMark[] = "_cut";
constexpr char kHiscoreMark[] = "_hiscore";
constexpr char kPracticeMark[] = "_practice";
constexpr char kRecordMark[] = "_record";

// Letters, digits and any character beyond ASCII stay; the rest, which
// some file systems refuse or treat specially, become '-'.
std::string SafeForFileName(const std::string& text) {
  std::string safe;
  bool kept = false;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool keep = byte >= 0x80 || std::isalnum(byte) != 0;
    safe += keep ? c : '-';
    kept = kept || keep;
  }
  return kept ? safe : "pack";
}

std::tm LocalNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return local;
}

std::string DateText(const std::tm& date) {
  char text[32];
  std::strftime(text, sizeof text, kDateFormat, &date);
  return text;
}

// When the tape of a part file began, from its name, "recording_DATE_NUMBER.part";
// nothing for a file of another name, which is not ours.
std::optional<std::tm> PartBegan(const std::filesystem::path& file) {
  const std::string name = PathToUtf8(file.filename());
  if (!name.starts_with(kPartPrefix) || !name.ends_with(kPartExtension)) return std::nullopt;
  std::istringstream in(name.substr(std::char_traits<char>::length(kPartPrefix)));
  std::tm date{};
  in >> std::get_time(&date, kDateFormat);
  if (in.fail() || in.get() != '_') return std::nullopt;
  return date;
}

bool IsTape(const std::filesystem::path& file) {
  return file.extension() == kTapeExtension;
}

// The mark ends the name; earlier games put "-2", "-3" after it when a name
// was taken.
bool IsHiscoreTape(const std::filesystem::path& file) {
  const std::string stem = PathToUtf8(file.stem());
  const std::size_t mark = stem.rfind(kHiscoreMark);
  if (mark == std::string::npos) return false;
  const std::string_view after = std::string_view(stem).substr(mark + std::char_traits<char>::length(kHiscoreMark));
  return after.empty() || (after.front() == '-' && after.find_first_not_of("-0123456789") == std::string_view::npos);
}

}  // namespace

std::string TapeFileName(const std::string& packPath, std::tm date, const TapeSummary& summary, TapeEnding ending,
                         int copy) {
  const std::string pack = SafeForFileName(PathToUtf8(PathFromUtf8(packPath).stem()));
  std::string name = pack + "_" + DateText(date) + "_" + std::to_string(summary.result.score);
  if (copy > 1) name += "_" + std::to_string(copy);
  if (ending == TapeEnding::Cut) name += kCutMark;
  if (summary.enteredHiscores) name += kHiscoreMark;
  if (summary.practice) name += kPracticeMark;
  return name + kTapeExtension;
}

std::string RecordFileName(const std::string& packPath, std::int16_t levelNumber, std::uint64_t linesHash) {
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(linesHash));
  return SafeForFileName(PathToUtf8(PathFromUtf8(packPath).stem())) + "_" + std::to_string(levelNumber) + "_" + hash +
         kRecordMark + kTapeExtension;
}

void RemoveOldTapes(const std::filesystem::path& folder, std::size_t kept) {
  struct Found {
    std::filesystem::file_time_type time;
    std::filesystem::path file;
  };
  std::vector<Found> tapes;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::error_code ignored;
    if (entry.is_regular_file(ignored) && IsTape(entry.path())) {
      tapes.push_back({entry.last_write_time(ignored), entry.path()});
    }
  }
  // Newest first; the name breaks ties, so the order never depends on the listing.
  std::sort(tapes.begin(), tapes.end(),
            [](const Found& a, const Found& b) { return a.time != b.time ? a.time > b.time : a.file > b.file; });
  for (std::size_t i = kept; i < tapes.size(); ++i) {
    std::error_code ignored;
    if (!IsHiscoreTape(tapes[i].file) && !PathToUtf8(tapes[i].file.stem()).ends_with(kRecordMark))
      std::filesystem::remove(tapes[i].file, ignored);
  }
}

void TapeFolder::Begin(const std::string&) {
  part_.reset();
  problem_.reset();
  started_ = LocalNow();
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (!error && !std::filesystem::is_directory(folder_, error)) {
    error = std::make_error_code(std::errc::not_a_directory);
  }
  if (error) return Fail(error);
  if (!salvaged_) {
    salvaged_ = true;
    SalvageCutTapes();
  }
  // Two games running at once never share a file: a name taken by a game
  // begun in the same second, or by what one left, is passed over.
  constexpr int kNamesTried = 100;
  for (int tried = 0; tried < kNamesTried; ++tried) {
    const std::string name =
        kPartPrefix + DateText(started_) + "_" + std::to_string(partNumbers_() % 100000) + kPartExtension;
    part_ = LockedFile::Create(folder_ / name, error);
    if (part_ || error != std::errc::file_exists) break;
  }
  if (!part_) Fail(error);
}

void TapeFolder::Append(std::string_view bytes) {
  if (!part_) return;
  if (const std::error_code error = part_->Append(bytes)) GiveUpTape(error);
}

void TapeFolder::Truncate(std::size_t bytes) {
  if (!part_) return;
  if (const std::error_code error = part_->Truncate(bytes)) GiveUpTape(error);
}

void TapeFolder::GiveUpTape(const std::error_code& error) {
  // A tape with a hole is no tape; what it holds gives the disk back.
  part_->Remove();
  part_.reset();
  Fail(error);
}

void TapeFolder::KeepRecord(const RecordSummary& summary, std::string_view bytes) {
  // Written whole or not at all: a record that cannot be written leaves the
  // one before as it was.
  const std::filesystem::path file =
      folder_ / PathFromUtf8(RecordFileName(summary.packPath, summary.levelNumber, summary.linesHash));
  if (WriteFileAtomically(file, bytes)) return;
  TellOnce(recordUnsavedTold_,
           Message{MessageId::RecordUnsaved, {std::to_string(summary.levelNumber), PathToUtf8(file)}});
}

void TapeFolder::Finish(const TapeSummary& summary) {
  if (!part_) return;
  LockedFile part = std::move(*part_);
  part_.reset();
  // A tape that cannot be named stays a part file, which the game names
  // when it next starts.
  if (const std::error_code error = NameTape(part, started_, summary, TapeEnding::Finished)) return Fail(error);
  lastTape_ = part.Path();
  RemoveOldTapes(folder_, kTapesKept);
}

std::string TapeFolder::Written() const {
  return part_ ? part_->Read(std::numeric_limits<std::size_t>::max()) : std::string();
}

// Part files that no running game holds are left over from games cut off.
// A folder that cannot be written is left alone: a tape made up in a part
// file that cannot be renamed would later pass for a finished one.
void TapeFolder::SalvageCutTapes() {
  if (!IsFolderWritable(folder_)) return;
  std::vector<std::filesystem::path> parts;
  std::error_code error;
  for (std::filesystem::directory_iterator entries(folder_, error);
       !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    if (PartBegan(entries->path())) parts.push_back(entries->path());
  }
  bool named = false;
  for (const std::filesystem::path& file : parts) {
    if (std::optional<LockedFile> part = LockedFile::TakeOver(file))
      named = SalvageCutTape(*part, *PartBegan(file)) || named;
  }
  if (named) RemoveOldTapes(folder_, kTapesKept);
}

bool TapeFolder::SalvageCutTape(LockedFile& part, std::tm began) {
  if (part.HasOtherNames()) {
    part.Remove();
    return false;
  }
  const std::string bytes = part.Read(kMaxTapeBytes);
  if (IsOfOtherVersion(bytes)) return false;
  const std::optional<SalvagedTape> tape = SalvageTape(bytes, programFolder_);
  if (!tape) {
    part.Remove();
    return false;
  }
  if (tape->cut && (part.Truncate(tape->keptBytes) || part.Append(tape->tail))) return false;
  return !NameTape(part, began, tape->summary, tape->cut ? TapeEnding::Cut : TapeEnding::Finished);
}

std::error_code TapeFolder::NameTape(LockedFile& part, std::tm date, const TapeSummary& summary,
                                     TapeEnding ending) const {
  for (int copy = 1;; ++copy) {
    const std::filesystem::path name =
        folder_ / PathFromUtf8(TapeFileName(summary.packPath, date, summary, ending, copy));
    if (const std::error_code error = part.Rename(name); error != std::errc::file_exists) return error;
  }
}

void TapeFolder::Fail(const std::error_code& error) {
  problem_ = Message{MessageId::TapesUnwritable, {PathToUtf8(folder_), WriteFailureReason(error)}};
  TellOnce(told_, *problem_);
}

void TapeFolder::TellOnce(bool& told, const Message& message) {
  if (told) return;
  told = true;
  ui_.ShowMessage(MessageId::ErrorTitle, message);
}

}  // namespace quarzel::tape
