#pragma once
// Counts the allocations through operator new that the calling thread makes
// while an AllocationCount lives (the program that links allocation_count.cpp
// replaces operator new and delete with counting ones over malloc and free).
namespace testsupport {

class AllocationCount {
public:
  AllocationCount();
  ~AllocationCount();
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;
  long Allocations() const;

private:
  long start_;
};

}  // namespace testsupport
