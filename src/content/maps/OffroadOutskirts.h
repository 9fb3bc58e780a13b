#pragma once
// The land past the off-road map's edge, drawn only (nothing holds a bus there; the fail
// volume waits under it): a skirt that carries the rim's heights out over a last ridge and
// down to a plain reaching the horizon, so no edge of the terrain shows from the air or
// over the rim, and the plain also lies where the city stands when it is not shown.
namespace kb {
class Scene;
class Transform;
}  // namespace kb

namespace kb::content {

struct OffroadMap;
class OffroadGround;

void BuildOutskirts(Scene& scene, Transform& root, const OffroadMap& map, const OffroadGround& ground);

}  // namespace kb::content
