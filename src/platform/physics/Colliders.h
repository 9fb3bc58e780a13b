#pragma once
// The primitive and mesh colliders. Sizes are in the object's frame and scale with it.
#include <vector>

#include "platform/physics/Collider.h"

namespace kb {

class BoxCollider final : public Collider {
 public:
  const Vec3& size() const { return size_; }
  void SetSize(const Vec3& size);

 protected:
  Shape MakeShape(const Vec3& scale, bool moving) const override;

 private:
  Vec3 size_{1.f};  // m, full edge lengths
};

class SphereCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  Shape MakeShape(const Vec3& scale, bool moving) const override;

 private:
  float radius_ = 0.5f;  // m
};

class CapsuleCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }  // m, end to end, caps included
  void SetHeight(float height);
  int direction() const { return direction_; }  // 0 x, 1 y, 2 z
  void SetDirection(int axis);

 protected:
  Shape MakeShape(const Vec3& scale, bool moving) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

// A triangle mesh. Static meshes collide as exact triangles; a mesh on a moving body
// collides as its convex hull.
class MeshCollider final : public Collider {
 public:
  void SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles);
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }

 protected:
  Shape MakeShape(const Vec3& scale, bool moving) const override;

 private:
  std::vector<Vec3> vertices_;
  std::vector<int> triangles_;  // three vertex indices per triangle
};

}  // namespace kb
