#pragma once
// A GPU copy of a CPU resource (mesh buffers, a texture), cached on the resource. The
// renderer that made it checks `owner` before reuse, and the copy frees itself with the
// resource unless its GL context has already gone.
#include <cstdint>
#include <memory>

namespace kb {

struct GpuHandle {
  virtual ~GpuHandle() = default;
  const void* owner = nullptr;
  std::uint64_t version = 0;  // the resource version last uploaded
};

}  // namespace kb
