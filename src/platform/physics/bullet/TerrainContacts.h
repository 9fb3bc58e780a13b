#pragma once
// Contacts between convex shapes and the terrain's height grid. Bullet's own convex-concave
// pass runs a GJK test for every triangle whose box overlaps the convex's box, which on a
// hilly grid is most of the triangles under a car or a harvester even when nothing touches.
// This pass first drops each triangle whose plane already separates it from the convex by
// more than the contact-breaking distance; such a triangle could give no contact point, so
// the points made, and the order they are made in, are Bullet's own. A height grid hands on
// only the triangles that meet the convex's box, which the pass would drop first anyway, and
// a box's reach along a triangle's normal is taken from its extents. A pair with no points
// kept whose convex is clear of every cell of a height grid under it is passed over before
// any of that. Engine-layer internal.
#include <btBulletCollisionCommon.h>

namespace kb::bullet {

// Makes the terrain pairs use the filtered pass (both orders of the shapes).
void UseTerrainContacts(btCollisionDispatcher& dispatcher);

}  // namespace kb::bullet
