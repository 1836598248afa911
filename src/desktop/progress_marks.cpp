#include "desktop/progress_marks.h"

#include <algorithm>

#include "desktop/texts.h"
#include "world/level_list.h"
#include "world/pack_loader.h"
#include "world/text_codec.h"

namespace quarzel::desktop {
namespace {

std::string PackName(const std::filesystem::path& pack) {
  return PathToUtf8(pack.filename());
}

bool AnyCompleted(const std::string& packName, const ProgressTable& progress) {
  for (auto it = progress.lower_bound(LevelKey{packName, 0}); it != progress.end() && it->first.pack == packName; ++it)
    if (it->second.completed) return true;
  return false;
}

// Each level the loader reads, in turn, with what the player did in it.
template <typename Visit>
void ForEachLevel(const std::filesystem::path& pack, const ProgressTable& progress, Visit visit) {
  const std::string name = PackName(pack);
  LevelStarts starts;
  for (std::size_t n = 1; n <= kMaxListedLevels; ++n) {
    const auto level = ReadPackLevel(pack, static_cast<std::int16_t>(n), &starts);
    if (!level || !*level) return;
    const auto record = progress.find(LevelKey{name, (*level)->linesHash});
    visit(record == progress.end() ? nullptr : &record->second);
  }
}

}  // namespace

QString BestTimeText(std::int64_t ms) {
  const std::int64_t tenths = (ms + 50) / 100;
  return Texts::tr("%1:%2,%3").arg(tenths / 600).arg(tenths / 10 % 60, 2, 10, QChar('0')).arg(tenths % 10);
}

QStringList LevelMarks(const std::filesystem::path& pack, const ProgressTable& progress) {
  QStringList marks;
  if (!AnyCompleted(PackName(pack), progress)) return marks;
  ForEachLevel(pack, progress, [&](const LevelProgress* record) {
    marks.push_back(record != nullptr && record->completed ? QStringLiteral("✓ ") + BestTimeText(record->bestMs)
                                                           : QString());
  });
  return marks;
}

QString PackMark(const std::filesystem::path& pack, const ProgressTable& progress) {
  if (!AnyCompleted(PackName(pack), progress)) return {};
  int levels = 0;
  int completed = 0;
  ForEachLevel(pack, progress, [&](const LevelProgress* record) {
    ++levels;
    if (record != nullptr && record->completed) ++completed;
  });
  if (completed == 0) return {};
  return Texts::tr("%1 из %2").arg(completed).arg(levels);
}

}  // namespace quarzel::desktop
