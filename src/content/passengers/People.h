#pragma once
// The people of the route, one per character of the seating table, each its own model
// ("models/people/<character name>") on the shared skeleton, posed by an Animator that plays
// the model's clips: a walker idles at the kerb and walks to its seat and back, a seated
// figure sits.
#include "platform/core/Math.h"

namespace kb {
class GameObject;
class Scene;
class Transform;
}  // namespace kb

namespace kb::content {

inline constexpr int kCharacterCount = 17;

enum class PersonPose { Walker, Seated };

// Builds character `character` under `parent` at a local position, facing `heading` degrees
// about y. The object carries the character's name and its Animator. A model that does not
// load leaves an empty object of that name (the fault is logged once), so the route still runs.
GameObject& BuildPerson(Scene& scene, int character, Transform* parent, const Vec3& position, float heading,
                        PersonPose pose);

// Metres one cycle of the character's walking clip carries it, from the models' manifest.
float StrideOf(int character);

}  // namespace kb::content
