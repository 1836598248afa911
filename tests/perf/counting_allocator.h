#pragma once

#include <functional>

// This executable replaces the global operator new and delete with forms
// that count, so no other test executable is affected and the sanitizers
// keep their own checks of new and delete in every other one.

namespace quarzel {

// The allocations made by `work`.
long long AllocationsOf(const std::function<void()>& work);

}  // namespace quarzel
