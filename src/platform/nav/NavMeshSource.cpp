/*
 * Walks a scene's colliders, drops those that do not count, settles whether each remaining one is
 * drivable, and appends its world-space triangles to one NavMeshGeometry. Boxes, meshes and
 * terrain give their own surface, while spheres and capsules are replaced by the boxes around
 * them. The overload that returns a value only wraps the one that refills the caller's arrays.
 */
#include "platform/nav/NavMeshSource.h"

#include <array>

#include "platform/core/Scene.h"
#include "platform/nav/NavMeshArea.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Terrain.h"

namespace kb {
namespace {

// The twelve triangles of an axis-aligned box of the collider's frame, in world space.
void AddBox(NavMeshGeometry& out, const Mat4& toWorld, const Vec3& centre, const Vec3& size, bool drivable) {
  // The bits of the index choose the side on x, y and z: corner 5 (binary 101) lies at +x, -y, +z.
  std::array<Vec3, 8> c;
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner = centre + size * 0.5f * Vec3(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f);
    c[static_cast<std::size_t>(i)] = Vec3(toWorld * Vec4(corner, 1.f));
  }
  // Each face lists its corners in order round the edge, neighbours differing in one bit, so the
  // two triangles split on the diagonal from first to third cover it. Listing 0, 1, 2, 3 instead
  // would fold the face over itself.
  static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const auto& f : kFaces) {
    out.AddTriangle(c[f[0]], c[f[1]], c[f[2]], drivable);
    out.AddTriangle(c[f[0]], c[f[2]], c[f[3]], drivable);
  }
}

// Indices are read in threes and a leftover one or two are ignored: 7 indices give two triangles.
// Each index must be valid for the mesh's vertices.
void AddMesh(NavMeshGeometry& out, const Mat4& toWorld, const MeshCollider& mesh, bool drivable) {
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  const auto at = [&](std::size_t i) { return Vec3(toWorld * Vec4(v[static_cast<std::size_t>(t[i])], 1.f)); };
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) out.AddTriangle(at(i), at(i + 1), at(i + 2), drivable);
}

void AddTerrain(NavMeshGeometry& out, const Vec3& corner, const TerrainData& data, bool drivable) {
  const int n = data.heightmapResolution;
  // Fewer than two samples a side would divide by zero below, and a short height array would be
  // read past its end; such terrain adds nothing. With 3 samples over 100 m the spacing is 50 m,
  // giving 2 x 2 cells and 8 triangles.
  if (n < 2 || data.heights.size() < static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) return;
  const float dx = data.size.x / static_cast<float>(n - 1), dz = data.size.z / static_cast<float>(n - 1);
  const auto at = [&](int x, int z) {
    return corner + Vec3(static_cast<float>(x) * dx, data.heights[static_cast<std::size_t>(z * n + x)] * data.size.y,
                         static_cast<float>(z) * dz);
  };
  for (int z = 0; z + 1 < n; ++z)
    for (int x = 0; x + 1 < n; ++x) {
      out.AddTriangle(at(x, z), at(x, z + 1), at(x + 1, z + 1), drivable);
      out.AddTriangle(at(x, z), at(x + 1, z + 1), at(x + 1, z), drivable);
    }
}

}  // namespace

NavMeshGeometry CollectNavMeshGeometry(const Scene& scene, const GameObject* root) {
  NavMeshGeometry out;
  CollectNavMeshGeometry(scene, root, out);
  return out;
}

void CollectNavMeshGeometry(const Scene& scene, const GameObject* root, NavMeshGeometry& out) {
  out.vertices.clear();
  out.triangles.clear();
  out.drivable.clear();
  for (Collider* collider : scene.FindObjectsOfType<Collider>()) {
    if (!collider->enabled() || collider->isTrigger() || collider->attachedRigidbody() != nullptr) continue;
    if (root != nullptr && !collider->transform().IsChildOf(root->transform())) continue;
    const NavMeshArea* area = collider->GetComponentInParent<NavMeshArea>();
    const auto* terrain = dynamic_cast<const TerrainCollider*>(collider);
    const bool drivable = area != nullptr ? area->drivable : terrain != nullptr;
    const Mat4& toWorld = collider->transform().localToWorldMatrix();
    if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) {
      AddBox(out, toWorld, box->center(), box->size(), drivable);
    } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(collider)) {
      AddMesh(out, toWorld, *mesh, drivable);
    } else if (terrain != nullptr) {
      // Terrain is placed by its position alone; unlike the other shapes it takes no rotation or
      // scale from the object.
      if (terrain->terrainData()) AddTerrain(out, collider->transform().position(), *terrain->terrainData(), drivable);
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(collider)) {
      // The cube encloses the sphere, so as an obstacle it blocks a little more at the corners
      // than the sphere would.
      AddBox(out, toWorld, sphere->center(), Vec3(2.f * sphere->radius()), drivable);
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(collider)) {
      // `direction` is the index of the long axis: radius 0.5, height 2 and direction 1 give a box
      // of 1 x 2 x 1.
      Vec3 size(2.f * capsule->radius());
      size[capsule->direction()] = capsule->height();
      AddBox(out, toWorld, capsule->center(), size, drivable);
    }
  }
}

}  // namespace kb
