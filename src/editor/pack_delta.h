#pragma once

// What an edit changed, as the undo history keeps it: the changed bytes of a
// level's lines, or the levels a list edit added or removed, the index of a
// level it copied or moved. Large changes are kept compressed, so that the
// history stays small however long it grows.

#include <QByteArray>
#include <cstddef>
#include <vector>

#include "editor/pack_document.h"

namespace quarzel::editor {

// The change of one level.
class LevelDelta {
 public:
  static LevelDelta Between(const PackLevel& before, const PackLevel& after);

  void Apply(PackLevel& level) const;
  void Revert(PackLevel& level) const;
  std::size_t Size() const { return static_cast<std::size_t>(bytes_.size()); }

 private:
  QByteArray bytes_;
};

// The change of the list of levels.
class LevelsDelta {
 public:
  static LevelsDelta Between(const std::vector<PackLevel>& before, const std::vector<PackLevel>& after);

  void Apply(std::vector<PackLevel>& levels) const;
  void Revert(std::vector<PackLevel>& levels) const;
  std::size_t Size() const { return static_cast<std::size_t>(bytes_.size()); }

 private:
  QByteArray bytes_;
};

}  // namespace quarzel::editor
