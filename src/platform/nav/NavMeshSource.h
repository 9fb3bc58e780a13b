#pragma once
// Gathers the navigation mesh's input from a scene: the triangles of every static,
// solid collider on an active object, drivable or not as NavMeshArea.h says.
#include "platform/nav/NavMesh.h"

namespace kb {

class GameObject;
class Scene;

// Everything in the scene, or only what lies under `root` (one map of several).
NavMeshGeometry CollectNavMeshGeometry(const Scene& scene, const GameObject* root = nullptr);
// The same into `out`, emptied first: its arrays keep their room, so gathering a scene as
// large again (the next level's) grows nothing.
void CollectNavMeshGeometry(const Scene& scene, const GameObject* root, NavMeshGeometry& out);

}  // namespace kb
