/*
 * Turns the sizes of each collider kind into Bullet shapes. Setters store a size and call
 * ShapeChanged; MakeShape then builds from the stored values and the world scale it is given. The
 * scale is worked into the dimensions and the centre offset, so the Bullet shape itself carries no
 * scaling.
 */
#include "platform/physics/Colliders.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace kb {

void BoxCollider::SetSize(const Vec3& size) {
  size_ = size;
  ShapeChanged();
}

Collider::Shape BoxCollider::MakeShape(const Vec3& scale, bool) const {
  // Bullet takes half extents: size 2 at scale 3 gives 3. The floor of 1e-3 keeps a flat box from
  // having no thickness.
  const Vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vec3(1e-3f));
  return {nullptr, std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)), center() * scale};
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

Collider::Shape SphereCollider::MakeShape(const Vec3& scale, bool) const {
  // A sphere can't stretch, so the largest axis scale applies: radius 0.5 at scale (1, 2, 1)
  // becomes 1.
  const float r = std::max(std::fabs(radius_) * std::max({scale.x, scale.y, scale.z}), 1e-3f);
  return {nullptr, std::make_unique<btSphereShape>(r), center() * scale};
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // MakeShape indexes `scale` with this value, so it has to stay within 0 to 2.
  direction_ = std::clamp(axis, 0, 2);
  ShapeChanged();
}

Collider::Shape CapsuleCollider::MakeShape(const Vec3& scale, bool) const {
  const int along = direction_;
  // The larger scale of the two axes across the capsule; for direction 1 these are z and x.
  const float across = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
  const float r = std::max(std::fabs(radius_) * across, 1e-3f);
  // Bullet wants the distance between the cap centres, not the full height: height 2 and radius
  // 0.5 give 1. A height below twice the radius gives 0, which leaves a sphere.
  const float straight = std::max(std::fabs(height_) * scale[along] - 2 * r, 0.f);
  std::unique_ptr<btCollisionShape> shape;
  if (along == 0)
    shape = std::make_unique<btCapsuleShapeX>(r, straight);
  else if (along == 2)
    shape = std::make_unique<btCapsuleShapeZ>(r, straight);
  else
    shape = std::make_unique<btCapsuleShape>(r, straight);
  return {nullptr, std::move(shape), center() * scale};
}

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  ShapeChanged();
}

namespace {
// The arrays a Bullet triangle mesh points into, kept alive with the shape.
struct MeshData {
  // Held as btScalar, so the data matches the number type Bullet was built with.
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  btTriangleIndexVertexArray array;
};
}  // namespace

Collider::Shape MeshCollider::MakeShape(const Vec3& scale, bool moving) const {
  // Each index must name an existing vertex, as Bullet follows the indices straight into the
  // vertex array.
  const bool valid = !vertices_.empty() && !triangles_.empty() && triangles_.size() % 3 == 0 &&
                     std::all_of(triangles_.begin(), triangles_.end(),
                                 [&](int i) { return i >= 0 && size_t(i) < vertices_.size(); });
  if (!valid) {
    Log::Error("mesh collider '{}' has no usable triangles ({} vertices, {} indices): it collides with nothing",
               gameObject().name(), vertices_.size(), triangles_.size());
    // `shape` is null in this result, so whoever calls MakeShape has to allow for that.
    return {};
  }
  if (moving) {
    // Moving bodies cannot carry Bullet's triangle meshes: their convex hull stands in.
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounds update, which is then done once after the last point
    // instead of for every vertex.
    for (const Vec3& v : vertices_) hull->addPoint(btVector3(v.x * scale.x, v.y * scale.y, v.z * scale.z), false);
    hull->recalcLocalAabb();
    return {nullptr, std::move(hull), center() * scale};
  }
  auto data = std::make_shared<MeshData>();
  for (const Vec3& v : vertices_) {
    data->vertices.push_back(v.x * scale.x);
    data->vertices.push_back(v.y * scale.y);
    data->vertices.push_back(v.z * scale.z);
  }
  data->indices = triangles_;
  btIndexedMesh mesh;
  mesh.m_numTriangles = int(data->indices.size() / 3);
  // Bullet stores these pointers and copies nothing, so both vectors must be filled before this
  // and not grow afterwards.
  mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->indices.data());
  mesh.m_triangleIndexStride = 3 * sizeof(int);
  mesh.m_numVertices = int(vertices_.size());
  mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(data->vertices.data());
  mesh.m_vertexStride = 3 * sizeof(btScalar);
  data->array.addIndexedMesh(mesh, PHY_INTEGER);
  auto shape = std::make_unique<btBvhTriangleMeshShape>(&data->array, true);
  // `data` travels as the shape's `keepAlive`; without it the arrays would be freed on return
  // while the shape still points into them.
  return {std::move(data), std::move(shape), center() * scale};
}

}  // namespace kb
