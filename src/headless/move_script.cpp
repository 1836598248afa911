#include "headless/move_script.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "app/main_loop.h"
#include "headless/headless_ports.h"

namespace quarzel::headless {
namespace {

// A key stays down this many passes (milliseconds) after its last step: long
// enough to be seen, released well before the keyboard is due again.
constexpr std::int64_t kReleaseAfterPasses = 50;
constexpr std::int64_t kMaxRepeat = 100000;

struct Move {
  char letter;  // L, R, U, D or '.'
  std::int64_t count;
};

const char* KeyNameFor(char letter) {
  switch (letter) {
    case 'L': return "Left";
    case 'R': return "Right";
    case 'U': return "Up";
    case 'D': return "Down";
    default: return nullptr;
  }
}

Result<std::vector<Move>> ParseMoves(std::string_view text) {
  std::vector<Move> moves;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (c != '.' && KeyNameFor(c) == nullptr) {
      return Failure{std::string("unknown move '") + c + "' at position " + std::to_string(i + 1) +
                     "; use L, R, U, D or . with an optional count"};
    }
    ++i;
    std::int64_t count = 0;
    bool hasCount = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      count = count * 10 + (text[i++] - '0');
      hasCount = true;
      if (count > kMaxRepeat) {
        return Failure{"a repeat count may be at most " + std::to_string(kMaxRepeat)};
      }
    }
    if (!hasCount) count = 1;
    if (count == 0) {
      return Failure{std::string("a repeat count of 0 after '") + c + "'"};
    }
    moves.push_back({c, count});
  }
  return moves;
}

// Seconds from the start of the run for a pass, as the script reads them
// back: the clock reads exactly 1000 + pass / 1000 at that pass.
std::string TimeOfPass(std::int64_t pass) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(pass / 1000),
                static_cast<long long>(pass % 1000));
  return text;
}

}  // namespace

Result<std::string> MovesToKeyScript(std::string_view text) {
  const Result<std::vector<Move>> moves = ParseMoves(text);
  if (!moves) return Failure{moves.error()};

  std::string script = "# moves: " + std::string(text) + "\n";
  std::optional<std::int64_t> lastStep;  // pass of the last step taken
  std::int64_t earliest = 0;             // no step before this pass
  char heldLetter = 0;                   // the key held down, by its move letter
  // The first pass from `earliest` on at which the keyboard task is due; the
  // same comparison as the main loop makes, on the same clock readings.
  const auto nextDuePass = [&] {
    std::int64_t pass = earliest;
    while (lastStep && VirtualClock::Reading(pass) < VirtualClock::Reading(*lastStep) + PeriodOf(Task::Keyboard))
      ++pass;
    return pass;
  };
  const auto release = [&] {
    if (heldLetter == 0) return;
    script += TimeOfPass(*lastStep + kReleaseAfterPasses) + " release " + KeyNameFor(heldLetter) + "\n";
    heldLetter = 0;
  };
  for (const Move& move : *moves) {
    for (std::int64_t n = 0; n < move.count; ++n) {
      const std::int64_t pass = nextDuePass();
      if (move.letter == '.') {
        // Standing still: nothing is pressed for one period, so the next
        // press is seen one period later than it could have been.
        release();
        earliest = pass + static_cast<std::int64_t>(PeriodOf(Task::Keyboard) * 1000 + 0.5);
        continue;
      }
      if (move.letter != heldLetter) {
        release();
        script += TimeOfPass(pass) + " press " + KeyNameFor(move.letter) + "\n";
        heldLetter = move.letter;
      }
      lastStep = pass;
      earliest = pass + 1;
    }
  }
  release();
  return script;
}

}  // namespace quarzel::headless
