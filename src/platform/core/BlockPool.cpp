#include "platform/core/BlockPool.h"

#include <array>
#include <mutex>
#include <new>

namespace kb::detail {
namespace {

constexpr std::size_t kStep = 64;  // bytes between size classes
constexpr std::size_t kClasses = 32;  // larger blocks go straight to the heap

struct FreeBlock {
  FreeBlock* next;
};

// Never destroyed: a sequence may end during static destruction, after the pool would be.
struct Pool {
  std::mutex lock;
  std::array<FreeBlock*, kClasses> free{};
};
Pool& ThePool() {
  static Pool* pool = new Pool;
  return *pool;
}

std::size_t ClassOf(std::size_t bytes) { return (bytes + kStep - 1) / kStep - 1; }

}  // namespace

void* PoolAllocate(std::size_t bytes) {
  const std::size_t c = ClassOf(bytes);
  if (bytes == 0 || c >= kClasses) return ::operator new(bytes);
  Pool& pool = ThePool();
  {
    const std::lock_guard guard(pool.lock);
    if (FreeBlock* block = pool.free[c]) {
      pool.free[c] = block->next;
      return block;
    }
  }
  return ::operator new((c + 1) * kStep);
}

void PoolFree(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  const std::size_t c = ClassOf(bytes);
  if (bytes == 0 || c >= kClasses) {
    ::operator delete(block);
    return;
  }
  Pool& pool = ThePool();
  const std::lock_guard guard(pool.lock);
  pool.free[c] = new (block) FreeBlock{pool.free[c]};
}

}  // namespace kb::detail
