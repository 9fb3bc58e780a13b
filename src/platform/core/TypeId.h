#pragma once
// Component classes told apart without a checked cast on every lookup.
//
// Every class that is attached or asked for (components, their bases, the pointer-handler
// interfaces) gets a small number on first use. Whether an object of the attached class C
// is a T, and where its T part sits, is learnt with one checked cast the first time the pair
// (C, T) meets and kept in a table: GetComponent<T> and the UI's walks then cost an index.
// The offset of a base inside an object is the same for every object of one complete class,
// which is what makes the table valid.
#include <cstdint>
#include <vector>

namespace kb {

class Component;
using TypeId = std::uint32_t;

namespace detail {
TypeId NextTypeId();
inline constexpr std::int32_t kNotA = INT32_MIN;
inline constexpr std::int32_t kUnknown = INT32_MAX;
// castOffsets[concrete][query]: kUnknown until the pair first meets.
inline std::vector<std::vector<std::int32_t>> castOffsets;
using CastProbe = std::int32_t (*)(const Component& sample);
std::int32_t LearnCastOffset(TypeId concrete, TypeId query, const Component& sample, CastProbe probe);

// The byte offset of the T part inside a `sample` of class `concrete`, or kNotA.
inline std::int32_t CastOffset(TypeId concrete, TypeId query, const Component& sample, CastProbe probe) {
  if (concrete < castOffsets.size()) {
    const std::vector<std::int32_t>& row = castOffsets[concrete];
    if (query < row.size() && row[query] != kUnknown) return row[query];
  }
  return LearnCastOffset(concrete, query, sample, probe);
}
}  // namespace detail

template <class T>
TypeId TypeIdOf() {
  static const TypeId id = detail::NextTypeId();
  return id;
}

}  // namespace kb
