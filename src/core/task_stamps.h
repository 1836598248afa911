#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quarzel {

// The periodic tasks of the main loop, in the order one pass runs them; what
// each does and how often is the table of app/main_loop.cpp, which lists
// them in this order. A tape's start keeps their stamps in this order too.
enum class Task : std::uint8_t { Keyboard, Explosions, Animations, Arrows, Status, Contact, Gravity, Enemies, Count };

inline constexpr std::size_t kTaskCount = static_cast<std::size_t>(Task::Count);

// Clock reading of each periodic task's last run; all 0 at start, so every
// task is due on the first pass.
class TaskStamps {
 public:
  double& operator[](Task task) { return last_[static_cast<std::size_t>(task)]; }
  double operator[](Task task) const { return last_[static_cast<std::size_t>(task)]; }

  // In the order of Task.
  auto begin() { return last_.begin(); }
  auto end() { return last_.end(); }
  auto begin() const { return last_.begin(); }
  auto end() const { return last_.end(); }

 private:
  std::array<double, kTaskCount> last_{};
};

}  // namespace quarzel
