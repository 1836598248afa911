#include "tape/tape_folder.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <random>
#include <system_error>

#include "world/text_codec.h"

namespace quarzel::tape {
namespace {

constexpr char kPartExtension[] = ".part";
constexpr char kHiscoreMark[] = "_hiscore";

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

bool IsTape(const std::filesystem::path& file) {
  return file.extension() == kTapeExtension;
}

bool IsHiscoreTape(const std::filesystem::path& file) {
  return PathToUtf8(file.stem()).ends_with(kHiscoreMark);
}

}  // namespace

std::string TapeFileName(const std::string& packPath, std::tm date, const TapeSummary& summary) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &date);
  const std::string pack = SafeForFileName(PathToUtf8(PathFromUtf8(packPath).stem()));
  return pack + "_" + stamp + "_" + std::to_string(summary.result.score) +
         (summary.enteredHiscores ? kHiscoreMark : "") + kTapeExtension;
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
    if (!IsHiscoreTape(tapes[i].file)) std::filesystem::remove(tapes[i].file, ignored);
  }
}

TapeFolder::~TapeFolder() {
  // A tape cut off by the end of the program stays a part file.
  out_.close();
}

void TapeFolder::Begin(const std::string&) {
  out_.close();
  std::error_code ignored;
  std::filesystem::create_directories(folder_, ignored);
  started_ = LocalNow();
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &started_);
  // Two games running at once never share a file.
  partFile_ = folder_ / (std::string("recording_") + stamp + "_" + std::to_string(std::random_device{}() % 100000) +
                         kPartExtension);
  // Unbuffered: the recorder hands over whole blocks, and writing them
  // through a buffer of the stream's own would only copy them.
  out_.rdbuf()->pubsetbuf(nullptr, 0);
  out_.open(partFile_, std::ios::binary | std::ios::trunc);
}

void TapeFolder::Append(std::string_view bytes) {
  if (out_.is_open()) out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TapeFolder::Finish(const TapeSummary& summary) {
  if (!out_.is_open()) return;
  const bool whole = static_cast<bool>(out_);
  out_.close();
  std::error_code error;
  if (!whole) {
    std::filesystem::remove(partFile_, error);
    return;
  }
  std::filesystem::path name = folder_ / PathFromUtf8(TapeFileName(summary.packPath, started_, summary));
  for (int n = 2; std::filesystem::exists(name, error); ++n) {
    name.replace_extension();
    name += "-" + std::to_string(n) + kTapeExtension;
  }
  std::filesystem::rename(partFile_, name, error);
  if (error) return;
  lastTape_ = name;
  RemoveOldTapes(folder_, kTapesKept);
}

std::string TapeFolder::Written() const {
  std::ifstream in(partFile_, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace quarzel::tape
