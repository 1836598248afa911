#include "editor/pack_delta.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quarzel::editor {
namespace {

// Changes of more bytes than this are kept compressed.
constexpr std::size_t kCompressFrom = 512;

class Writer {
 public:
  void Number(std::size_t value) {
    for (; value >= 0x80; value >>= 7) out_ += static_cast<char>(0x80 | (value & 0x7F));
    out_ += static_cast<char>(value);
  }
  void Bytes(std::string_view bytes) {
    Number(bytes.size());
    out_ += bytes;
  }
  void Optional(const std::optional<std::string>& text) {
    Number(text ? 1 : 0);
    if (text) Bytes(*text);
  }
  std::string& Out() { return out_; }

 private:
  std::string out_;
};

class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}

  std::size_t Number() {
    std::size_t value = 0;
    for (int shift = 0;; shift += 7) {
      const auto byte = static_cast<unsigned char>(in_[at_++]);
      value |= static_cast<std::size_t>(byte & 0x7F) << shift;
      if (byte < 0x80) return value;
    }
  }
  std::string_view Bytes() {
    const std::size_t size = Number();
    const std::string_view bytes = in_.substr(at_, size);
    at_ += size;
    return bytes;
  }
  std::optional<std::string> Optional() {
    if (Number() == 0) return std::nullopt;
    return std::string(Bytes());
  }

 private:
  std::string_view in_;
  std::size_t at_ = 0;
};

QByteArray Packed(const std::string& change) {
  const QByteArray raw(change.data(), static_cast<qsizetype>(change.size()));
  if (change.size() < kCompressFrom) return QByteArray(1, '0') + raw;
  return QByteArray(1, 'z') + qCompress(raw);
}

std::string Unpacked(const QByteArray& bytes) {
  if (bytes.isEmpty()) return {};
  const QByteArray raw = bytes.front() == 'z' ? qUncompress(bytes.sliced(1)) : bytes.sliced(1);
  return raw.toStdString();
}

constexpr std::array kHeaders = {&PackLevel::comment, &PackLevel::count, &PackLevel::hint, &PackLevel::magicTime};
constexpr std::array kSourceHeaders = {&LevelSource::comment, &LevelSource::count, &LevelSource::hint,
                                       &LevelSource::magicTime};

bool SameLevel(const PackLevel& a, const PackLevel& b) {
  return a == b && a.source == b.source;
}

// How many items at the start and, of the rest, at the end two sequences
// have alike: what lies between them is what changed.
template <typename Sequence, typename Alike>
std::pair<std::size_t, std::size_t> CommonEnds(const Sequence& before, const Sequence& after, Alike alike) {
  std::size_t head = 0;
  while (head < before.size() && head < after.size() && alike(before[head], after[head])) ++head;
  std::size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         alike(before[before.size() - 1 - tail], after[after.size() - 1 - tail]))
    ++tail;
  return {head, tail};
}

const auto kEqual = [](const auto& a, const auto& b) { return a == b; };

void WriteSource(Writer& out, const LevelSource& source) {
  for (const auto header : kSourceHeaders) {
    const std::optional<SourceLine>& line = source.*header;
    out.Number(line ? 1 : 0);
    if (!line) continue;
    out.Bytes(line->bytes);
    out.Bytes(line->end);
  }
  out.Number(source.rowEnds.size());
  for (const std::string& end : source.rowEnds) out.Bytes(end);
  out.Optional(source.blankEnd);
}

LevelSource ReadSource(Reader& in) {
  LevelSource source;
  for (const auto header : kSourceHeaders) {
    if (in.Number() == 0) continue;
    const std::string_view bytes = in.Bytes();
    source.*header = SourceLine{std::string(bytes), std::string(in.Bytes())};
  }
  source.rowEnds.resize(in.Number());
  for (std::string& end : source.rowEnds) end = in.Bytes();
  source.blankEnd = in.Optional();
  return source;
}

void WriteLevel(Writer& out, const PackLevel& level) {
  for (const auto header : kHeaders) out.Optional(level.*header);
  out.Number(level.rows.size());
  for (const std::string& row : level.rows) out.Bytes(row);
  WriteSource(out, level.source);
}

PackLevel ReadLevel(Reader& in) {
  PackLevel level;
  for (const auto header : kHeaders) level.*header = in.Optional();
  level.rows.resize(in.Number());
  for (std::string& row : level.rows) row = in.Bytes();
  level.source = ReadSource(in);
  return level;
}

// One step of a change of rows, applied in order and undone in reverse.
enum class RowStep : unsigned char { Patch, Insert, Erase };

struct RowOp {
  RowStep step;
  std::size_t row;
  std::size_t at;             // Patch: where the changed bytes begin
  std::string_view removed;   // Patch: the bytes replaced; Erase: the row
  std::string_view inserted;  // Patch: the bytes put in; Insert: the row
};

// Writes the steps that turn `before` into `after`, a row at a time.
class RowSteps {
 public:
  void Patch(std::size_t row, std::string_view before, std::string_view after) {
    if (before == after) return;
    const auto [head, tail] = CommonEnds(before, after, kEqual);
    Step(RowStep::Patch, row);
    out_.Number(head);
    out_.Bytes(before.substr(head, before.size() - head - tail));
    out_.Bytes(after.substr(head, after.size() - head - tail));
  }
  void Insert(std::size_t row, std::string_view text) {
    Step(RowStep::Insert, row);
    out_.Bytes(text);
  }
  void Erase(std::size_t row, std::string_view text) {
    Step(RowStep::Erase, row);
    out_.Bytes(text);
  }
  std::size_t Count() const { return count_; }
  std::string& Encoded() { return out_.Out(); }

 private:
  void Step(RowStep step, std::size_t row) {
    ++count_;
    out_.Number(static_cast<std::size_t>(step));
    out_.Number(row);
  }

  Writer out_;
  std::size_t count_ = 0;
};

// The rows that differ, paired from the top or from the bottom of the
// stretch that changed, whichever is shorter to keep: a map that grew or
// shrank on either side keeps little more than its new or lost rows.
void WriteRowChange(Writer& out, const std::vector<std::string>& before, const std::vector<std::string>& after) {
  const auto [head, tail] = CommonEnds(before, after, kEqual);
  const std::size_t m = before.size() - head - tail, n = after.size() - head - tail, k = std::min(m, n);

  RowSteps fromTop;
  for (std::size_t i = 0; i < k; ++i) fromTop.Patch(head + i, before[head + i], after[head + i]);
  for (std::size_t j = k; j < m; ++j) fromTop.Erase(head + k, before[head + j]);
  for (std::size_t j = k; j < n; ++j) fromTop.Insert(head + j, after[head + j]);

  RowSteps fromBottom;
  for (std::size_t j = 0; j + k < m; ++j) fromBottom.Erase(head, before[head + j]);
  for (std::size_t j = 0; j + k < n; ++j) fromBottom.Insert(head + j, after[head + j]);
  for (std::size_t i = 0; i < k; ++i)
    fromBottom.Patch(head + (n - k) + i, before[head + (m - k) + i], after[head + (n - k) + i]);

  RowSteps& shorter = fromBottom.Encoded().size() < fromTop.Encoded().size() ? fromBottom : fromTop;
  out.Number(shorter.Count());
  out.Out() += shorter.Encoded();
}

std::vector<RowOp> ReadRowChange(Reader& in) {
  std::vector<RowOp> ops(in.Number());
  for (RowOp& op : ops) {
    op.step = static_cast<RowStep>(in.Number());
    op.row = in.Number();
    if (op.step == RowStep::Patch) {
      op.at = in.Number();
      op.removed = in.Bytes();
      op.inserted = in.Bytes();
    } else {
      (op.step == RowStep::Insert ? op.inserted : op.removed) = in.Bytes();
    }
  }
  return ops;
}

void ApplyRows(const std::vector<RowOp>& ops, std::vector<std::string>& rows, bool forward) {
  const auto apply = [&](const RowOp& op) {
    const auto row = static_cast<std::ptrdiff_t>(op.row);
    const bool inserts = (op.step == RowStep::Insert) == forward;
    switch (op.step) {
      case RowStep::Patch:
        rows[op.row].replace(op.at, (forward ? op.removed : op.inserted).size(), forward ? op.inserted : op.removed);
        break;
      case RowStep::Insert:
      case RowStep::Erase:
        if (inserts) {
          rows.insert(rows.begin() + row, std::string(op.step == RowStep::Insert ? op.inserted : op.removed));
        } else {
          rows.erase(rows.begin() + row);
        }
        break;
    }
  };
  if (forward) {
    std::for_each(ops.begin(), ops.end(), apply);
  } else {
    std::for_each(ops.rbegin(), ops.rend(), apply);
  }
}

// A level's change: each header that changed, before and after, the rows'
// steps, and its source when that changed.
std::string LevelChange(const PackLevel& before, const PackLevel& after) {
  Writer out;
  for (const auto header : kHeaders) {
    const bool changed = before.*header != after.*header;
    out.Number(changed ? 1 : 0);
    if (!changed) continue;
    out.Optional(before.*header);
    out.Optional(after.*header);
  }
  WriteRowChange(out, before.rows, after.rows);
  const bool sourceChanged = before.source != after.source;
  out.Number(sourceChanged ? 1 : 0);
  if (sourceChanged) {
    WriteSource(out, before.source);
    WriteSource(out, after.source);
  }
  return std::move(out.Out());
}

void ApplyLevelChange(Reader& in, PackLevel& level, bool forward) {
  for (const auto header : kHeaders) {
    if (in.Number() == 0) continue;
    std::optional<std::string> before = in.Optional();
    std::optional<std::string> after = in.Optional();
    level.*header = forward ? std::move(after) : std::move(before);
  }
  ApplyRows(ReadRowChange(in), level.rows, forward);
  if (in.Number() == 0) return;
  LevelSource before = ReadSource(in);
  LevelSource after = ReadSource(in);
  level.source = forward ? std::move(after) : std::move(before);
}

// One step of a change of the list of levels. A level erased while a level
// like it stays is kept as that level's index (EraseCopy).
enum class ListStep : unsigned char { Patch, Insert, Erase, EraseCopy, Copy, Move };

struct ListOp {
  ListStep step;
  std::size_t first;   // Patch, Insert, Erase, EraseCopy: the level; Copy, Move: from
  std::size_t second;  // EraseCopy: the level like it once it is erased; Copy, Move: to
  std::string_view data;
};

std::ptrdiff_t At(std::size_t index) {
  return static_cast<std::ptrdiff_t>(index);
}

void MoveLevel(std::vector<PackLevel>& levels, std::size_t from, std::size_t to) {
  if (from < to) {
    std::rotate(levels.begin() + At(from), levels.begin() + At(from) + 1, levels.begin() + At(to) + 1);
  } else {
    std::rotate(levels.begin() + At(to), levels.begin() + At(from), levels.begin() + At(from) + 1);
  }
}

void ApplyListOp(const ListOp& op, std::vector<PackLevel>& levels, bool forward) {
  switch (op.step) {
    case ListStep::Patch: {
      Reader in(op.data);
      ApplyLevelChange(in, levels[op.first], forward);
      break;
    }
    case ListStep::Insert:
    case ListStep::Erase:
      if ((op.step == ListStep::Insert) == forward) {
        Reader in(op.data);
        levels.insert(levels.begin() + At(op.first), ReadLevel(in));
      } else {
        levels.erase(levels.begin() + At(op.first));
      }
      break;
    case ListStep::EraseCopy:
      if (forward) {
        levels.erase(levels.begin() + At(op.first));
      } else {
        PackLevel copy = levels[op.second];
        levels.insert(levels.begin() + At(op.first), std::move(copy));
      }
      break;
    case ListStep::Copy:
      if (forward) {
        PackLevel copy = levels[op.first];
        levels.insert(levels.begin() + At(op.second), std::move(copy));
      } else {
        levels.erase(levels.begin() + At(op.second));
      }
      break;
    case ListStep::Move: MoveLevel(levels, forward ? op.first : op.second, forward ? op.second : op.first); break;
  }
}

class ListSteps {
 public:
  void Step(ListStep step, std::size_t first, std::size_t second, std::string_view data = {}) {
    ++count_;
    out_.Number(static_cast<std::size_t>(step));
    out_.Number(first);
    out_.Number(second);
    out_.Bytes(data);
  }
  std::string Encoded() {
    Writer all;
    all.Number(count_);
    return std::move(all.Out()) + out_.Out();
  }

 private:
  Writer out_;
  std::size_t count_ = 0;
};

std::string LevelBytes(const PackLevel& level) {
  Writer out;
  WriteLevel(out, level);
  return std::move(out.Out());
}

// The one-place move that turns `before` into `after`, both the stretch of
// levels that changed: the first level to the end, or the last to the start.
std::optional<std::pair<std::size_t, std::size_t>> Rotation(const std::vector<PackLevel>& before,
                                                            const std::vector<PackLevel>& after, std::size_t head,
                                                            std::size_t count) {
  if (count < 2) return std::nullopt;
  const auto same = [&](std::size_t a, std::size_t b) { return SameLevel(after[head + a], before[head + b]); };
  bool left = same(count - 1, 0), right = same(0, count - 1);
  for (std::size_t i = 0; i + 1 < count; ++i) {
    left = left && same(i, i + 1);
    right = right && same(i + 1, i);
  }
  if (left) return std::make_pair(head, head + count - 1);
  if (right) return std::make_pair(head + count - 1, head);
  return std::nullopt;
}

}  // namespace

LevelDelta LevelDelta::Between(const PackLevel& before, const PackLevel& after) {
  LevelDelta delta;
  delta.bytes_ = Packed(LevelChange(before, after));
  return delta;
}

void LevelDelta::Apply(PackLevel& level) const {
  const std::string change = Unpacked(bytes_);
  Reader in(change);
  ApplyLevelChange(in, level, true);
}

void LevelDelta::Revert(PackLevel& level) const {
  const std::string change = Unpacked(bytes_);
  Reader in(change);
  ApplyLevelChange(in, level, false);
}

LevelsDelta LevelsDelta::Between(const std::vector<PackLevel>& before, const std::vector<PackLevel>& after) {
  const auto [head, tail] = CommonEnds(before, after, SameLevel);
  const std::size_t m = before.size() - head - tail, n = after.size() - head - tail;

  ListSteps steps;
  if (const auto move = m == n ? Rotation(before, after, head, m) : std::nullopt) {
    steps.Step(ListStep::Move, move->first, move->second);
  } else if (m == n) {
    for (std::size_t i = 0; i < m; ++i)
      steps.Step(ListStep::Patch, head + i, 0, LevelChange(before[head + i], after[head + i]));
  } else {
    for (std::size_t j = 0; j < m; ++j) {
      // Once erased, the list is `before` without its levels head to head + j.
      const PackLevel& erased = before[head + j];
      std::optional<std::size_t> like;
      for (std::size_t i = 0; i < before.size() && !like; ++i) {
        if ((i < head || i > head + j) && SameLevel(before[i], erased)) like = i < head ? i : i - j - 1;
      }
      if (like) {
        steps.Step(ListStep::EraseCopy, head, *like);
      } else {
        steps.Step(ListStep::Erase, head, 0, LevelBytes(erased));
      }
    }
    // A level that stands in the list already is copied from there.
    std::vector<const PackLevel*> now;
    for (std::size_t i = 0; i < before.size(); ++i) {
      if (i < head || i >= head + m) now.push_back(&before[i]);
    }
    for (std::size_t j = 0; j < n; ++j) {
      const PackLevel& level = after[head + j];
      const auto found = std::find_if(now.begin(), now.end(), [&](const PackLevel* l) { return SameLevel(*l, level); });
      if (found != now.end()) {
        steps.Step(ListStep::Copy, static_cast<std::size_t>(found - now.begin()), head + j);
      } else {
        steps.Step(ListStep::Insert, head + j, 0, LevelBytes(level));
      }
      now.insert(now.begin() + At(head + j), &level);
    }
  }
  LevelsDelta delta;
  delta.bytes_ = Packed(steps.Encoded());
  return delta;
}

namespace {

std::vector<ListOp> ReadListOps(std::string_view change) {
  Reader in(change);
  std::vector<ListOp> ops(in.Number());
  for (ListOp& op : ops) {
    op.step = static_cast<ListStep>(in.Number());
    op.first = in.Number();
    op.second = in.Number();
    op.data = in.Bytes();
  }
  return ops;
}

}  // namespace

void LevelsDelta::Apply(std::vector<PackLevel>& levels) const {
  const std::string change = Unpacked(bytes_);
  for (const ListOp& op : ReadListOps(change)) ApplyListOp(op, levels, true);
}

void LevelsDelta::Revert(std::vector<PackLevel>& levels) const {
  const std::string change = Unpacked(bytes_);
  const std::vector<ListOp> ops = ReadListOps(change);
  for (auto op = ops.rbegin(); op != ops.rend(); ++op) ApplyListOp(*op, levels, false);
}

}  // namespace quarzel::editor
