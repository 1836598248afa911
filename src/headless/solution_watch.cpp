#include "headless/solution_watch.h"

#include <cmath>

#include "app/main_loop.h"
#include "tape/tape_player.h"

namespace quarzel::headless {
namespace {

char MoveLetter(Key key) {
  switch (key) {
    case Key::Left: return 'L';
    case Key::Right: return 'R';
    case Key::Up: return 'U';
    case Key::Down: return 'D';
    case Key::Space: return '.';
  }
  return '.';
}

// Whole keyboard periods without a step between two moves `ms` apart.
std::int64_t IdlePeriods(std::int64_t ms) {
  return std::max<std::int64_t>(std::llround(static_cast<double>(ms) / (PeriodOf(Task::Keyboard) * 1000.0)) - 1, 0);
}

void AddMove(std::string& moves, char letter, std::int64_t count) {
  if (count <= 0) return;
  if (!moves.empty()) moves += ' ';
  moves += letter;
  if (count > 1) moves += std::to_string(count);
}

}  // namespace

SolutionWatch::SolutionWatch(int level, const tape::TapePlayer& player, const Ports& inner)
    : level_(level), player_(player), inner_(inner) {}

// The keyboard asks for every key in turn, Space last; the last one found
// pressed is the one that moves the player.
bool SolutionWatch::Keys::Query(Key key) {
  const bool pressed = w_.inner_.keys.Query(key);
  if (pressed) pressed_ = key;
  if (key != Key::Space) return pressed;
  const bool playing = w_.game_ != nullptr && w_.game_->world.gameState == GameState::Playing &&
                       w_.game_->world.levelNumber == w_.level_;
  if (pressed_ && playing && !w_.completed_) w_.steps_.push_back({w_.player_.NowMs(), *pressed_});
  pressed_.reset();
  return pressed;
}

void SolutionWatch::WatchedCanvas::ResetPlayfield(int widthPx, int heightPx) {
  // Every load of a level begins a new attempt.
  if (!w_.completed_) {
    w_.steps_.clear();
    w_.attemptStartMs_ = w_.player_.NowMs();
  }
  w_.inner_.canvas.ResetPlayfield(widthPx, heightPx);
}

void SolutionWatch::Sound::Requested(quarzel::Sound sound) {
  if (sound == quarzel::Sound::NextLevel && w_.game_ != nullptr && w_.game_->world.levelNumber == w_.level_) {
    w_.completed_ = true;
  }
  w_.inner_.sound.Requested(sound);
}

std::optional<std::string> SolutionWatch::Moves() const {
  if (!completed_) return std::nullopt;
  std::string letters;
  std::int64_t at = attemptStartMs_;
  for (const Step& s : steps_) {
    letters.append(static_cast<std::size_t>(IdlePeriods(s.ms - at)), '.');
    letters += MoveLetter(s.key);
    at = s.ms;
  }
  std::string moves;
  for (std::size_t i = 0; i < letters.size();) {
    std::size_t end = i;
    while (end < letters.size() && letters[end] == letters[i]) ++end;
    AddMove(moves, letters[i], static_cast<std::int64_t>(end - i));
    i = end;
  }
  return moves;
}

}  // namespace quarzel::headless
