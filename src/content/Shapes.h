#pragma once
// Scenery from plain shapes: a material of one colour, an object showing a mesh with it, and
// the sun that lights them.
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace kb {
class GameObject;
class Material;
class Mesh;
class Scene;
class Transform;
}  // namespace kb

namespace kb::content {

std::shared_ptr<Material> Paint(std::string name, Color color, float smoothness = 0.3f);
// A paint that also glows in its own colour (lamps, signs).
std::shared_ptr<Material> Glow(std::string name, Color color);

// An object at a local pose under `parent` (or at the root), drawing `mesh` scaled to `scale`.
GameObject& Solid(Scene& scene, std::string name, const std::shared_ptr<Mesh>& mesh,
                  const std::shared_ptr<Material>& material, Vec3 position, Vec3 scale, Transform* parent = nullptr,
                  Vec3 eulerDegrees = {0.f, 0.f, 0.f});

// The scene's sun: a directional light shining along `eulerDegrees`, casting soft shadows.
GameObject& Sun(Scene& scene, Vec3 eulerDegrees, float intensity, Color color);

}  // namespace kb::content
