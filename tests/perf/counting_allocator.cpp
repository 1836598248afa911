/*
 * Routes every replaced form of operator new to malloc or aligned_alloc, and every delete to free,
 * so any pairing of them matches. AllocationsOf zeroes the shared counter, arms it around one call
 * and returns the total. The flag and counter are plain globals without locking, so the measured
 * work should stay on one thread.
 */
#include "counting_allocator.h"

#include <cstdlib>
#include <new>

// Counts the allocations made while a test arms the counter; otherwise the
// replacement behaves like the standard one.
namespace {
bool countAllocations = false;
long long allocations = 0;

// malloc(0) may return null, which Allocate would take for a failure and throw, so an empty
// request asks for one byte. A request is counted even if it then fails.
void* AllocateOrNull(std::size_t size) noexcept {
  if (countAllocations) ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}

void* Allocate(std::size_t size) {
  if (void* block = AllocateOrNull(size)) return block;
  throw std::bad_alloc();
}

// The size is rounded up to a multiple of the alignment, as aligned_alloc traditionally requires:
// 20 bytes at alignment 16 become 32.
void* AllocateAligned(std::size_t size, std::align_val_t align) {
  if (countAllocations) ++allocations;
  const auto alignment = static_cast<std::size_t>(align);
  if (void* block = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)) return block;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete[](void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
  std::free(block);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
  std::free(block);
}

namespace quarzel {

// Calls must not be nested, since an inner one resets the count and disarms the outer. The work
// must return normally, because only then is the counter disarmed.
long long AllocationsOf(const std::function<void()>& work) {
  allocations = 0;
  countAllocations = true;
  work();
  countAllocations = false;
  return allocations;
}

}  // namespace quarzel
