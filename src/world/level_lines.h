#pragma once

#include <string_view>

namespace quarzel {

// How a line of a level is read.
enum class LevelLineKind { Comment, Count, Solution, MagicTime, MapRow };

// Classifies the lines of one level in order, as the loader reads them: each
// time round, a comment (";"), a count (a leading number other than 0), a
// solution ("!") and a magic-wall time ("%") line, each at most once and only
// in this order, and then one map row. A blank line is a map row here; the
// reader that meets one ends the level there.
class LevelLineClassifier {
 public:
  LevelLineKind Next(std::string_view line);

 private:
  int slot_ = 0;  // the first header kind still open this time round
};

}  // namespace quarzel
