#pragma once
// Pictures drawn in code: white shapes on a clear ground, so the Image showing one tints it
// with its colour and fades it with its alpha. Two ways to fill a texture, and the shapes
// the pictures are built from. A picture is drawn once and then kept in the bake cache under
// its name, size and `version`: its drawing is code, so raise the version whenever the
// picture's code changes.
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace kb {
class Texture;
}  // namespace kb

namespace kb::content::drawing {

// A square picture from a signed distance in pixels from its centre (negative inside),
// with one pixel of soft edge.
using Distance = std::function<float(glm::vec2)>;
std::shared_ptr<Texture> FromDistance(std::string name, int version, int size, const Distance& distance);

// What a shape puts at a point in -1..1 across the picture: how much it covers (0..1) and
// how bright it is there.
struct Ink {
  float cover = 0.f;
  float shade = 1.f;
};
using Shape = std::function<Ink(glm::vec2)>;
// A picture sampled several times per pixel for smooth edges.
std::shared_ptr<Texture> Sampled(std::string name, int version, int width, int height, const Shape& shape);
// Full white ink inside, none outside.
Ink Step(bool in);

// Signed distances to shapes centred on the origin, and ways to combine them.
float Circle(glm::vec2 p, float radius);
float RoundedBox(glm::vec2 p, glm::vec2 half, float radius);
// A bar from a to b, `width` wide with round ends.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float width);
float Union(float a, float b);
float Cut(float a, float b);  // a with b taken out of it

}  // namespace kb::content::drawing
