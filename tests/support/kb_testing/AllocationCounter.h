#pragma once
// Counts a program's heap allocations, for allocations-per-frame figures. A program that
// compiles AllocationCounter.cpp in has its global operator new and delete replaced by
// counting ones (plain malloc and free underneath); nothing else changes.
#include <cstdint>

namespace kb::testing {

// Allocations made through operator new since the program started.
std::uint64_t AllocationCount();

}  // namespace kb::testing
