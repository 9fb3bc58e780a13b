#pragma once
// The people of the route, one per character of the seating table: a figure with hips and
// shoulders the walking clip swings, in its character's own colours.
//
// These figures are a stand-in made of plain shapes until the modelled people arrive.
#include "platform/core/Math.h"

namespace kb {
class GameObject;
class Scene;
class Transform;
}  // namespace kb

namespace kb::content {

inline constexpr int kCharacterCount = 17;

// Builds character `character`'s figure under `parent` at a local position, standing or seated
// (seated: thighs forward, the body resting on a seat at the position's height).
GameObject& BuildFigure(Scene& scene, int character, Transform* parent, const Vec3& position, bool seated);

}  // namespace kb::content
