#pragma once
// Mipmap levels of an RGBA8 image made on the CPU. A software GL driver builds mipmaps by
// drawing, compiling a blit program the first time it meets each format and size class
// (tens of milliseconds each in a level's first frame); the textures here are small, so
// averaging them on the CPU costs microseconds and gives the same chain on every driver.
#include <cstdint>
#include <vector>

namespace kb {

// The next level below a width x height image: each side halved, never below 1, and each
// texel the rounded mean of the source texels it overlaps (on an odd side the texel
// straddling two destination texels counts for both). `out` is resized to fit.
void HalveImage(const std::uint8_t* pixels, int width, int height, std::vector<std::uint8_t>& out);

}  // namespace kb
