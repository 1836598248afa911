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
// Result<> carries no value, only success or the reason.
template <typename T = std::monostate>
class [[nodiscard]] Result {
 public:
  // Both convert, so that a function returns its value or a Failure as it is.
  Result(T value) : outcome_(std::move(value)) {}
  Result(Failure failure) : outcome_(std::move(failure)) {}

  bool ok() const { return std::holds_alternative<T>(outcome_); }
  explicit operator bool() const { return ok(); }

  // The value; only when ok().
  T& operator*() { return std::get<T>(outcome_); }
  const T& operator*() const { return std::get<T>(outcome_); }
  T* operator->() { return &std::get<T>(outcome_); }
  const T* operator->() const { return &std::get<T>(outcome_); }

  // The reason; only when !ok().
  const std::string& error() const { return std::get<Failure>(outcome_).reason; }

 private:
  std::variant<T, Failure> outcome_;
};

// The success of a Result<>.
inline Result<> Done() {
  return Result<>(std::monostate{});
}

}  // namespace quarzel
