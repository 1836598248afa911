#pragma once

#include <string>
#include <utility>
#include <variant>

namespace quarzel {

// Why a fallible operation failed, in words for the player or the log.
struct Failure {
  std::string reason;
};

// What every fallible operation returns: its value, or the reason it failed.
// Result<> carries no value, only success or the reason. The reason is in
// words unless `Why` (a type with a `reason`) tells it otherwise.
template <typename T = std::monostate, typename Why = Failure>
class [[nodiscard]] Result {
 public:
  // Both convert, so that a function returns its value or a failure as it is.
  Result(T value) : outcome_(std::move(value)) {}
  Result(Why failure) : outcome_(std::move(failure)) {}

  bool ok() const { return std::holds_alternative<T>(outcome_); }
  explicit operator bool() const { return ok(); }

  // The value; only when ok().
  T& operator*() { return std::get<T>(outcome_); }
  const T& operator*() const { return std::get<T>(outcome_); }
  T* operator->() { return &std::get<T>(outcome_); }
  const T* operator->() const { return &std::get<T>(outcome_); }

  // The reason; only when !ok().
  const auto& error() const { return std::get<Why>(outcome_).reason; }
  // The whole failure, for a `Why` that tells more than its reason; only when !ok().
  const Why& failure() const { return std::get<Why>(outcome_); }

 private:
  std::variant<T, Why> outcome_;
};

// The success of a Result<>.
inline Result<> Done() {
  return Result<>(std::monostate{});
}

}  // namespace quarzel
