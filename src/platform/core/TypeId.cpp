#include "platform/core/TypeId.h"

namespace kb::detail {

TypeId NextTypeId() {
  static TypeId next = 0;
  return next++;
}

std::int32_t LearnCastOffset(TypeId concrete, TypeId query, const Component& sample, CastProbe probe) {
  // Rows grow when a class first meets a newer query type.
  auto& offsets = castOffsets;
  if (concrete >= offsets.size()) offsets.resize(concrete + 1);
  auto& row = offsets[concrete];
  if (query >= row.size()) row.resize(query + 1, kUnknown);
  if (row[query] == kUnknown) row[query] = probe(sample);
  return row[query];
}

}  // namespace kb::detail
