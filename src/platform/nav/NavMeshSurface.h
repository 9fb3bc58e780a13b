#pragma once
// NavMeshSurface: put one in a scene and the scene's navigation mesh is ready when the
// scene starts. It is built from the scene's static colliders (NavMeshSource.h) when the
// surface wakes, with the time it took logged, and kept for the rest of the process keyed
// by the geometry's fingerprint: reloading the same map (a level restart) reuses it.
//
// Agents reach the mesh through NavMeshSurface::Of(scene).
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/SceneService.h"
#include "platform/nav/NavMesh.h"

namespace kb {

class NavMeshSurface final : public Component {
 public:
  NavMeshBuildSettings settings;

  void Awake() override;

  // The mesh of `scene`, or nullptr when it has no surface or nothing drivable.
  static const NavMesh* Of(const Scene& scene);
  // Forgets every cached mesh (tests that time or count builds).
  static void ClearCache();
  // How many meshes this process has built (not taken from the cache).
  static int buildCount();
};

// The scene's share of the cached mesh.
class NavMeshService final : public SceneService {
 public:
  explicit NavMeshService(Scene&) {}
  std::shared_ptr<const NavMesh> mesh;
};

}  // namespace kb
