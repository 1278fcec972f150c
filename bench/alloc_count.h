#pragma once
// Heap allocations of a benchmark program, counted by its replaced global
// operator new: a program that reads the count lists alloc_count.cpp among its
// sources.

#include <cstdint>

// Allocations since the program started (any thread).
uint64_t AllocationCount();
