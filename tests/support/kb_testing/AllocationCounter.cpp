/*
 * Replaces the global operator new and, where allowed, malloc, calloc and realloc with versions
 * that count their calls. The two totals stay apart because operator new takes its memory from
 * __libc_malloc directly and so bypasses the counting malloc. Freeing is not counted.
 */
#include "kb_testing/AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KB_COUNT_C_ALLOCATIONS 0
#else
#define KB_COUNT_C_ALLOCATIONS 1
#endif

#if KB_COUNT_C_ALLOCATIONS
// The C library's own entry points, so the counting malloc below can hand on to them.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
}
#endif

namespace {

// Any thread may allocate, hence the atomics; relaxed order is enough because nothing else is
// synchronised through these totals. Their constant initialisation makes them usable by
// allocations during static start-up.
std::atomic<std::uint64_t> allocations{0};
std::atomic<std::uint64_t> cAllocations{0};

void* RawMalloc(std::size_t size) {
#if KB_COUNT_C_ALLOCATIONS
  return __libc_malloc(size);
#else
  return std::malloc(size);
#endif
}

void* Allocate(std::size_t size, std::size_t alignment) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // operator new must return a non-null pointer even for zero bytes, while malloc(0) may return
  // null, which would look like a failure here.
  if (size == 0) size = 1;
  void* p = nullptr;
  // The plain forms pass 0 and take this branch, as malloc already aligns for max_align_t. A
  // stricter request, say 64, goes to posix_memalign, whose result can also be released with free.
  if (alignment <= alignof(std::max_align_t)) {
    p = RawMalloc(size);
  } else if (posix_memalign(&p, alignment, size) != 0) {
    p = nullptr;
  }
  return p;
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
  if (void* p = Allocate(size, alignment)) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace kb::testing {
std::uint64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }
std::uint64_t CAllocationCount() { return cAllocations.load(std::memory_order_relaxed); }
// Lets a caller tell a true zero from a count that is not kept.
bool CAllocationsCounted() { return KB_COUNT_C_ALLOCATIONS != 0; }
}  // namespace kb::testing

#if KB_COUNT_C_ALLOCATIONS
extern "C" void* malloc(std::size_t size) noexcept {
  cAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) noexcept {
  cAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
// Counts each call once, even if the block is resized in place or the call fails.
extern "C" void* realloc(void* p, std::size_t size) noexcept {
  cAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, size);
}
#endif

void* operator new(std::size_t size) { return AllocateOrThrow(size, 0); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateOrThrow(size, static_cast<std::size_t>(a)); }
// The nothrow forms return null on failure, so they skip the throwing wrapper.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
// Both sources of memory in Allocate are released by free, so the forms below can ignore the size
// and alignment they are given.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
