// Operator new and delete over malloc and free, counting each thread's
// allocations (the aligned forms stay the library's own: they pair among
// themselves).
#include "tests/support/allocation_count.h"

#include <cstdlib>
#include <new>

namespace {

// A running total for this thread that is never reset. It grows only while counting is above zero,
// so AllocationCount measures the difference from its start value.
thread_local long allocations = 0;
// The number of live AllocationCount objects on this thread. Nested counters share the one total.
thread_local int counting = 0;

void* Allocate(std::size_t size) {
  if (counting > 0) ++allocations;
  // malloc(0) may return null, and the throwing forms would then raise bad_alloc. One byte avoids
  // that.
  if (size == 0) size = 1;
  return std::malloc(size);
}

void* AllocateOrThrow(std::size_t size) {
  void* p = Allocate(size);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
// The nothrow forms return a null pointer from malloc instead of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace testsupport {

AllocationCount::AllocationCount() : start_(allocations) { ++counting; }
AllocationCount::~AllocationCount() { --counting; }
// For example, a start of 10 and a total of 13 give 3.
long AllocationCount::Allocations() const { return allocations - start_; }

}  // namespace testsupport
