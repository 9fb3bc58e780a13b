#pragma once
// Counts a program's heap allocations, for allocations-per-frame figures. A program that
// compiles AllocationCounter.cpp in has its global operator new and delete replaced by
// counting ones, and (outside sanitizer builds, which own the C allocator) the C library's
// malloc, calloc and realloc too, so what the C libraries under the engine allocate (the GL
// driver, the physics and audio libraries) is counted apart from the game's and engine's
// own C++ allocations.
#include <cstdint>

namespace kb::testing {

// Allocations made through operator new since the program started: the game and engine.
std::uint64_t AllocationCount();
// Calls of malloc, calloc and realloc from C code since the program started (not those
// under operator new), or 0 where they are not counted.
std::uint64_t CAllocationCount();
bool CAllocationsCounted();

}  // namespace kb::testing
