/*
 * Averages an RGBA8 image down to its next mip level, channel by channel, over the block of source
 * texels that Covered gives for a row and a column.
 */
#include "platform/render/MipLevels.h"

#include <algorithm>
#include <cstddef>

namespace kb {
namespace {

// The source texels [first, last) that destination texel `i` of `to` covers out of `from`.
struct Span {
  int first, last;
};
// Rounds the start down and the end up: from 5 to 2, texel 0 covers [0, 3) and texel 1 covers [2,
// 5), sharing texel 2.
Span Covered(int i, int from, int to) {
  return {i * from / to, std::max(i * from / to + 1, ((i + 1) * from + to - 1) / to)};
}

}  // namespace

void HalveImage(const std::uint8_t* pixels, int width, int height, std::vector<std::uint8_t>& out) {
  const int w = std::max(1, width / 2), h = std::max(1, height / 2);
  // `pixels` must not point into `out`, which is resized and written while the source is still
  // being read.
  out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  for (int y = 0; y < h; ++y) {
    const Span rows = Covered(y, height, h);
    for (int x = 0; x < w; ++x) {
      const Span columns = Covered(x, width, w);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = rows.first; sy < rows.last; ++sy)
        for (int sx = columns.first; sx < columns.last; ++sx) {
          const std::uint8_t* p = pixels + (static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) +
                                            static_cast<std::size_t>(sx)) * 4;
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
        }
      const auto n = static_cast<unsigned>((rows.last - rows.first) * (columns.last - columns.first));
      std::uint8_t* d = &out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
      // Adding n / 2 rounds to nearest: a sum of 10 over 4 texels gives 12 / 4 = 3.
      for (int c = 0; c < 4; ++c) d[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
    }
  }
}

}  // namespace kb
