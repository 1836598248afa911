#include "editor/side_texts.h"

#include <QUndoCommand>
#include <QUndoStack>
#include <algorithm>
#include <iterator>
#include <vector>

#include "persist/atomic_file.h"
#include "world/regular_file.h"

namespace quarzel::editor {

namespace {

// Above the header panel's keys, so that a side text's step never merges
// with a step of the pack's own.
constexpr int kMergeKeyBase = 1000;

class EntryCommand : public QUndoCommand {
 public:
  EntryCommand(SideTexts& texts, int index, LevelText after, const QString& text, int mergeKey)
      : QUndoCommand(text),
        texts_(texts),
        index_(index),
        before_(texts.Entry(index)),
        after_(std::move(after)),
        mergeKey_(mergeKey) {}

  void undo() override { texts_.SetEntry(index_, before_); }
  void redo() override { texts_.SetEntry(index_, after_); }
  int id() const override { return mergeKey_ == 0 ? -1 : kMergeKeyBase + mergeKey_; }
  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = static_cast<const EntryCommand*>(other);
    if (next->index_ != index_) return false;
    after_ = next->after_;
    return true;
  }

 private:
  SideTexts& texts_;
  int index_;
  LevelText before_;
  LevelText after_;
  int mergeKey_;
};

// An entry put in or taken out at `index`: each the other's undo.
class PlaceCommand : public QUndoCommand {
 public:
  PlaceCommand(SideTexts& texts, int index, LevelText entry, bool inserts)
      : texts_(texts), index_(index), entry_(std::move(entry)), inserts_(inserts) {}

  void undo() override { Apply(!inserts_); }
  void redo() override { Apply(inserts_); }

 private:
  void Apply(bool insert) {
    if (insert) {
      texts_.InsertEntry(index_, entry_);
    } else {
      texts_.EraseEntry(index_);
    }
  }

  SideTexts& texts_;
  int index_;
  LevelText entry_;
  bool inserts_;
};

// Every entry at once, as the side file read again gives them.
class ReplaceCommand : public QUndoCommand {
 public:
  ReplaceCommand(SideTexts& texts, std::vector<LevelText> before, std::vector<LevelText> after, const QString& text)
      : QUndoCommand(text), texts_(texts), before_(std::move(before)), after_(std::move(after)) {}
  void undo() override { texts_.SetEntries(before_); }
  void redo() override { texts_.SetEntries(after_); }

 private:
  SideTexts& texts_;
  std::vector<LevelText> before_;
  std::vector<LevelText> after_;
};

class SwapCommand : public QUndoCommand {
 public:
  SwapCommand(SideTexts& texts, int a, int b) : texts_(texts), a_(a), b_(b) {}
  void undo() override { texts_.SwapEntries(a_, b_); }
  void redo() override { texts_.SwapEntries(a_, b_); }

 private:
  SideTexts& texts_;
  int a_;
  int b_;
};

// The entries without the empty ones at the end, which the file leaves out.
std::vector<LevelText> Trimmed(std::vector<LevelText> entries) {
  while (!entries.empty() && entries.back() == LevelText{}) entries.pop_back();
  return entries;
}

// The lines before the first entry, the file's own words about itself,
// without the blank lines that part them from the entries and without line ends.
std::vector<std::string> Heading(const std::string& content) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < content.size()) {
    const std::size_t end = std::min(content.find('\n', at), content.size());
    std::string line = content.substr(at, end - at);
    if (line.ends_with('\r')) line.pop_back();
    if (line.starts_with('[')) break;
    lines.push_back(std::move(line));
    at = end + 1;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string Serialize(const std::vector<std::string>& heading, const std::vector<LevelText>& entries,
                      const std::string& lineEnd) {
  std::string content;
  for (const std::string& line : heading) content += line + lineEnd;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const LevelText& entry = entries[i];
    if (entry == LevelText{}) continue;
    if (!content.empty()) content += lineEnd;
    content += "[" + std::to_string(i + 1) + "]" + lineEnd;
    if (entry.name) content += "name=" + *entry.name + lineEnd;
    if (entry.hint) content += "hint=" + *entry.hint + lineEnd;
  }
  return content;
}

// What a side file holds, as the editor keeps it.
struct SideFileContent {
  std::vector<std::string> heading;
  std::string lineEnd = "\n";
  std::vector<LevelText> entries;  // by level index
};

SideFileContent ReadSideFile(const std::filesystem::path& file) {
  RegularFileInput in(file);
  const std::string content(std::istreambuf_iterator<char>(in), {});
  SideFileContent read{Heading(content), content.find("\r\n") != std::string::npos ? "\r\n" : "\n", {}};
  for (auto& [number, entry] : ParseLevelTexts(content)) {
    if (number > static_cast<int>(read.entries.size())) read.entries.resize(static_cast<std::size_t>(number));
    read.entries[static_cast<std::size_t>(number - 1)] = std::move(entry);
  }
  return read;
}

}  // namespace

SideTexts::SideTexts(QUndoStack& undo, std::string language) : undo_(undo), language_(std::move(language)) {}

void SideTexts::Load(const std::filesystem::path& pack) {
  file_ = pack.empty() ? std::filesystem::path() : SideFile(pack, language_);
  Read();
  entries_ = saved_;
  emit changed();
}

void SideTexts::Read() {
  SideFileContent read = file_.empty() ? SideFileContent{} : ReadSideFile(file_);
  heading_ = std::move(read.heading);
  lineEnd_ = std::move(read.lineEnd);
  saved_ = std::move(read.entries);
}

bool SideTexts::ChangedOnDisk() const {
  if (file_.empty()) return false;
  const SideFileContent read = ReadSideFile(file_);
  return Trimmed(read.entries) != Trimmed(saved_) || read.heading != heading_;
}

bool SideTexts::HasUnsavedEdits() const {
  return Trimmed(entries_) != Trimmed(saved_);
}

void SideTexts::ReadAgain(const QString& text) {
  Read();
  if (Trimmed(entries_) != Trimmed(saved_)) undo_.push(new ReplaceCommand(*this, entries_, saved_, text));
}

const LevelText& SideTexts::Entry(int index) const {
  static const LevelText kNone;
  return index >= 0 && index < static_cast<int>(entries_.size()) ? entries_[static_cast<std::size_t>(index)] : kNone;
}

void SideTexts::Edit(int index, LevelText edited, const QString& text, int mergeKey) {
  if (index < 0 || edited == Entry(index)) return;
  undo_.push(new EntryCommand(*this, index, std::move(edited), text, mergeKey));
}

void SideTexts::Insert(int index) {
  undo_.push(new PlaceCommand(*this, index, {}, true));
}

void SideTexts::Duplicate(int index) {
  undo_.push(new PlaceCommand(*this, index + 1, Entry(index), true));
}

void SideTexts::Erase(int index) {
  undo_.push(new PlaceCommand(*this, index, Entry(index), false));
}

void SideTexts::Swap(int a, int b) {
  undo_.push(new SwapCommand(*this, a, b));
}

PackResult<> SideTexts::SaveEntryAlone(int index, const std::filesystem::path& pack) const {
  if (Entry(index) == LevelText{}) return std::monostate{};
  if (const auto written = WriteFileAtomically(SideFile(pack, language_), Serialize({}, {Entry(index)}, lineEnd_));
      !written)
    return MessageFailure{WriteFailureReason(written.failure().error)};
  return std::monostate{};
}

void SideTexts::SetEntries(const std::vector<LevelText>& entries) {
  entries_ = entries;
  emit changed();
}

void SideTexts::SetEntry(int index, const LevelText& entry) {
  if (index >= static_cast<int>(entries_.size())) entries_.resize(static_cast<std::size_t>(index) + 1);
  entries_[static_cast<std::size_t>(index)] = entry;
  emit changed();
}

void SideTexts::InsertEntry(int index, const LevelText& entry) {
  if (index > static_cast<int>(entries_.size())) entries_.resize(static_cast<std::size_t>(index));
  entries_.insert(entries_.begin() + index, entry);
  emit changed();
}

void SideTexts::EraseEntry(int index) {
  if (index < static_cast<int>(entries_.size())) entries_.erase(entries_.begin() + index);
  emit changed();
}

void SideTexts::SwapEntries(int a, int b) {
  const int needed = std::max(a, b) + 1;
  if (needed > static_cast<int>(entries_.size())) entries_.resize(static_cast<std::size_t>(needed));
  std::swap(entries_[static_cast<std::size_t>(a)], entries_[static_cast<std::size_t>(b)]);
  emit changed();
}

PackResult<> SideTexts::Save(const std::filesystem::path& pack) {
  const std::filesystem::path file = SideFile(pack, language_);
  const std::vector<LevelText> entries = Trimmed(entries_);
  if (file == file_ ? entries == Trimmed(saved_) : entries.empty()) return std::monostate{};
  if (const auto written = WriteFileAtomically(file, Serialize(heading_, entries, lineEnd_)); !written)
    return MessageFailure{WriteFailureReason(written.failure().error)};
  file_ = file;
  saved_ = entries_;
  return std::monostate{};
}

}  // namespace quarzel::editor
