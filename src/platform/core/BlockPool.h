#pragma once
// Small heap blocks kept for reuse: the sequences' coroutine frames and bookkeeping come and
// go every few frames (a gear change, a door, a passenger's walk), and taking them from here
// keeps a steady frame off the heap. Blocks go back to their own size's list, never to the
// system, so the pool holds what the busiest moment needed. Safe from any thread.
#include <cstddef>

namespace kb::detail {

void* PoolAllocate(std::size_t bytes);
void PoolFree(void* block, std::size_t bytes) noexcept;

// For std::allocate_shared and the containers.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(PoolAllocate(n * sizeof(T))); }
  void deallocate(T* block, std::size_t n) noexcept { PoolFree(block, n * sizeof(T)); }
  friend bool operator==(const PoolAllocator&, const PoolAllocator&) { return true; }
};

}  // namespace kb::detail
