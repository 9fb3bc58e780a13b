#pragma once
// Which way a group of triangles faces, kept so the frame's planning can drop a group that
// faces wholly away from the eye (or the sun) before the driver shades its vertices and
// sets up its triangles only to cull them as back faces. A building's facades, roof and
// soffits fall into a few such groups; from any one place about half of them face away.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace kb {

// In the mesh's own frame: every triangle's face normal lies within `spread` (the chord
// between unit vectors) of `axis`, no vertex lies further back along `axis` than `backmost`,
// and all lie in the box at `center` of half-size `extents`.
struct FacingCone {
  glm::vec3 axis{0.0f, 1.0f, 0.0f};
  float spread = 2.0f;  // 2: any way at all, never turned away
  float backmost = 0.0f;
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};
};

// The unit normal of the triangle at `t` (front faces wind clockwise in the game's
// left-handed frame), or zero for a triangle without area.
inline glm::vec3 FaceNormal(const std::vector<glm::vec3>& p, const std::uint32_t* t) {
  const glm::vec3 n = glm::cross(p[t[1]] - p[t[0]], p[t[2]] - p[t[0]]);
  const float length = glm::length(n);
  return length > 1e-12f ? n / length : glm::vec3(0.0f);
}

// The cone around triangles whose FaceNormals are `faceNormals`, over the vertices `points`
// (every vertex they use, and no other). A triangle without area draws nothing, whichever
// way it turns, so it widens nothing.
FacingCone ConeOf(const glm::vec3* points, std::size_t count, const std::vector<glm::vec3>& faceNormals);

// Whether every triangle of the cone shows its back to an eye at `eye` (in the mesh's frame).
bool TurnedAwayFrom(const FacingCone& cone, glm::vec3 eye);

// Whether every triangle shows its back to a light shining from `towardLight` (in the mesh's
// frame, any length) from infinitely far away: the sun, for its shadow map.
bool TurnedAwayFromLight(const FacingCone& cone, glm::vec3 towardLight);

}  // namespace kb
