#include "platform/core/TypeId.h"

#include <vector>

namespace kb::detail {
namespace {

constexpr std::int32_t kUnknown = INT32_MAX;
// offsets[concrete][query]; rows grow when a class first meets a newer query type.
std::vector<std::vector<std::int32_t>>& Offsets() {
  static std::vector<std::vector<std::int32_t>> offsets;
  return offsets;
}

}  // namespace

TypeId NextTypeId() {
  static TypeId next = 0;
  return next++;
}

std::int32_t CastOffset(TypeId concrete, TypeId query, const Component& sample, CastProbe probe) {
  auto& offsets = Offsets();
  if (concrete >= offsets.size()) offsets.resize(concrete + 1);
  auto& row = offsets[concrete];
  if (query >= row.size()) row.resize(query + 1, kUnknown);
  if (row[query] == kUnknown) row[query] = probe(sample);
  return row[query];
}

}  // namespace kb::detail
