#pragma once

#include <array>

#include "core/task_stamps.h"

namespace quarzel {

class Game;

// The game states a task's work runs in. A task renews its stamp when due
// whether its work ran or not.
enum class TaskGate {
  AnyState,
  WorldRuns,  // not while halted or without a level
};

// Who renews a task's stamp: the loop after the work, or the work itself.
enum class TaskStamping { AfterTheWork, ByTheWork };

// One periodic task of the main loop.
struct PeriodicTask {
  Task task;  // names its stamp
  double period;
  TaskGate gate = TaskGate::AnyState;
  void (*work)(Game&) = nullptr;
  TaskStamping stamping = TaskStamping::AfterTheWork;
  // Whether the task falls due at `due` without an event, so that a loop
  // that sleeps must wake for it; null: always.
  bool (*fallsDueAlone)(const Game&, double due) = nullptr;
};

// Every periodic task, in the order of Task: the order of a pass.
extern const std::array<PeriodicTask, kTaskCount> kPeriodicTasks;

inline const PeriodicTask& PeriodicTaskOf(Task task) {
  return kPeriodicTasks[static_cast<std::size_t>(task)];
}

inline double PeriodOf(Task task) {
  return PeriodicTaskOf(task).period;
}

// Whether the task counts for NextDueTime: the keyboard only while a held key
// is stepping (otherwise a key press, which is an event of its own, wakes
// the loop), the explosions only while one runs (blasts happen only inside
// other tasks or commands).
bool FallsDueAlone(const Game& game, const PeriodicTask& task);

// One pass of the main loop after the platform has processed pending events:
// scrolls the view, then runs every periodic task that is due, in order.
void RunPass(Game& game);

// Turns the arrow keys into player steps; the restart after a death.
void PollKeyboard(Game& game);

// The clock reading at which the next task that falls due alone does.
double NextDueTime(const Game& game);

// The clock reading at which a loop that sleeps between passes wakes: the
// next due time, put off to the latest of the tasks that fall due soon
// after it, as long as none waits longer than a tenth of its period. Each
// wake-up comes a little late, so in real time the stamps of tasks with
// different periods run apart; gathered, they wake the loop half as often.
// Reads the clock as NextDueTime does.
double NextWakeTime(const Game& game);

}  // namespace quarzel
