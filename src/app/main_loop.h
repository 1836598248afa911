#pragma once

namespace quarzel {

class Game;

inline constexpr double kKeyboardPeriod = 0.1;
inline constexpr double kExplosionPeriod = 0.01;
inline constexpr double kAnimationPeriod = 0.1;
inline constexpr double kArrowPeriod = 0.8;
inline constexpr double kStatusPeriod = 0.5;
inline constexpr double kContactPeriod = 0.3;
inline constexpr double kGravityPeriod = 0.1;
inline constexpr double kEnemyPeriod = 0.2;

// One pass of the main loop after the platform has processed pending events:
// scrolls the view, then runs every periodic task that is due, in order.
void RunPass(Game& game);

// Turns the arrow keys into player steps; the restart after a death.
void PollKeyboard(Game& game);

// The clock reading at which the next task falls due. The keyboard counts
// only while a held key is stepping; otherwise a key press, which is an event
// of its own, wakes the loop.
double NextDueTime(const Game& game);

// The clock reading at which a loop that sleeps between passes wakes: the
// next due time, put off to the latest of the tasks that fall due soon
// after it, as long as none waits longer than a tenth of its period. Each
// wake-up comes a little late, so in real time the stamps of tasks with
// different periods run apart; gathered, they wake the loop half as often.
// Reads the clock as NextDueTime does.
double NextWakeTime(const Game& game);

}  // namespace quarzel
