/*
 * Holds the per-level batch sizes and works out announcement indices by arithmetic.
 */
#include "passengers/RouteTables.h"

#include <array>

namespace kb::route {

Batches BatchesOf(int level) {
  static constexpr std::array<Batches, 20> kTable{{
      {2, 2, 0, 0}, {3, 3, 0, 0}, {3, 3, 0, 0}, {4, 2, 2, 0}, {4, 2, 2, 0},
      {5, 3, 2, 0}, {6, 2, 2, 2}, {5, 2, 2, 1}, {6, 2, 2, 2}, {8, 3, 2, 3},
      {2, 2, 0, 0}, {3, 3, 0, 0}, {3, 3, 0, 0}, {4, 2, 2, 0}, {4, 2, 2, 0},
      {4, 2, 2, 0}, {6, 3, 3, 0}, {8, 3, 2, 3}, {9, 3, 3, 3}, {9, 3, 3, 3},
  }};
  if (level < 1 || level > 20) return {};
  return kTable[static_cast<std::size_t>(level - 1)];
}

// Pickup on level 1 gives 1 + 1 - 2 = 0; ThirdDrop on level 15 gives 15 - 6 = 9.
int AnnouncementIndex(Station station, int level) {
  const int step = static_cast<int>(station) + 1;  // 1 for Pickup .. 6 for ThirdDrop
  if (level <= 14) return level + step - 2;
  return level - step;
}

}  // namespace kb::route
