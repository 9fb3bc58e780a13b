#pragma once
// Gathers the navigation mesh's input from a scene: the triangles of every static,
// solid collider on an active object, drivable or not as NavMeshArea.h says.
#include "platform/nav/NavMesh.h"

namespace kb {

class Scene;

NavMeshGeometry CollectNavMeshGeometry(const Scene& scene);

}  // namespace kb
