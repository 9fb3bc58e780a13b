#pragma once
// Triangle mesh data on the CPU: positions, normals, tangents, colours, UVs, skin joints
// and weights, and a triangle index list. Front faces wind clockwise seen from outside (the game's axes
// are left-handed: x right, y up, z forward).
//
// Meshes edited every frame (skid marks, particles) call MarkDynamic once with the most
// they will hold; their arrays and the renderer's GPU buffers are made that large up front
// and rewritten in place, so a mesh growing during play allocates nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/gtc/type_precision.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Bounds.h"
#include "platform/render/FacingCone.h"
#include "platform/render/GpuHandle.h"

namespace kb {

class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  const std::vector<glm::vec3>& normals() const { return normals_; }
  const std::vector<glm::vec4>& tangents() const { return tangents_; }
  const std::vector<glm::vec4>& colors() const { return colors_; }
  const std::vector<glm::vec2>& uv() const { return uv_; }
  // Up to four joints a vertex (indices into the skinned renderer's bones) and their
  // weights; a mesh with weights is drawn skinned.
  const std::vector<glm::u16vec4>& jointIndices() const { return jointIndices_; }
  const std::vector<glm::vec4>& jointWeights() const { return jointWeights_; }
  bool skinned() const { return !jointWeights_.empty(); }
  // The triangles of one sub-mesh (each sub-mesh is drawn with its own material).
  const std::vector<std::uint32_t>& triangles(int submesh = 0) const;
  int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
  std::size_t indexCount() const;
  std::size_t vertexCount() const { return vertices_.size(); }

  // Setting the positions recomputes the bounds. Attribute arrays shorter than the
  // vertex list are read as defaults (normal up, white, zero UV).
  void SetVertices(std::vector<glm::vec3> vertices);
  void SetNormals(std::vector<glm::vec3> normals);
  void SetTangents(std::vector<glm::vec4> tangents);
  void SetColors(std::vector<glm::vec4> colors);
  void SetUV(std::vector<glm::vec2> uv);
  // Weights are scaled to sum to 1; a vertex without any follows joint 0 alone.
  void SetJointIndices(std::vector<glm::u16vec4> joints);
  void SetJointWeights(std::vector<glm::vec4> weights);
  // Indices at or past the vertex count are dropped with their triangle.
  void SetTriangles(std::vector<std::uint32_t> triangles, int submesh = 0);
  void SetSubMeshCount(int count);
  void Clear();

  // A dynamic mesh rebuilt often fills its arrays in place, so their memory is reused:
  // Rewrite() empties them (one sub-mesh) and hands them out; EndRewrite() then recomputes
  // the bounds and drops triangles as SetTriangles does.
  struct Arrays {
    std::vector<glm::vec3>& vertices;
    std::vector<glm::vec3>& normals;
    std::vector<glm::vec4>& tangents;
    std::vector<glm::vec4>& colors;
    std::vector<glm::vec2>& uv;
    std::vector<std::uint32_t>& triangles;
  };
  Arrays Rewrite();
  void EndRewrite();

  // Which way each sub-mesh faces (FacingCone.h), for meshes seen from all round (a
  // building): the view then skips a sub-mesh turned wholly away. The cones are worked out
  // with the sub-meshes as they now stand (GroupByFacing), one a sub-mesh; any other count is
  // a fault and leaves the mesh without cones. Any later change to the mesh drops them, so a
  // stale one never hides what is there.
  void SetFacing(std::vector<FacingCone> cones);
  // The sub-mesh's cone, or null when none is known.
  const FacingCone* facing(int submesh) const {
    return submesh >= 0 && static_cast<std::size_t>(submesh) < facing_.size() ? &facing_[static_cast<std::size_t>(submesh)]
                                                                               : nullptr;
  }

  void RecalculateNormals();
  void RecalculateBounds();
  void RecalculateTangents();
  const Bounds& bounds() const { return bounds_; }

  void MarkDynamic(std::size_t maxVertices, std::size_t maxIndices);
  bool dynamic() const { return dynamic_; }
  // The sizes a dynamic mesh's GPU buffers are made with at least.
  std::size_t reservedVertices() const { return reservedVertices_; }
  std::size_t reservedIndices() const { return reservedIndices_; }
  std::uint64_t version() const { return version_; }

  std::unique_ptr<GpuHandle>& gpu() const { return gpu_; }
  // An independent copy (a vehicle's own body mesh to dent), without the GPU copy.
  std::shared_ptr<Mesh> Clone() const;

 private:
  void Touch() {
    ++version_;
    facing_.clear();
  }

  std::string name_;
  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec4> tangents_;
  std::vector<glm::vec4> colors_;
  std::vector<glm::vec2> uv_;
  std::vector<glm::u16vec4> jointIndices_;
  std::vector<glm::vec4> jointWeights_;
  std::vector<std::vector<std::uint32_t>> submeshes_{1};
  std::vector<FacingCone> facing_;  // one a sub-mesh, or none
  Bounds bounds_;
  bool dynamic_ = false;
  std::size_t reservedVertices_ = 0, reservedIndices_ = 0;
  std::uint64_t version_ = 1;
  mutable std::unique_ptr<GpuHandle> gpu_;
};

// Shapes content is built from; all centred on the origin, clockwise front faces.
namespace Meshes {
std::shared_ptr<Mesh> Cube();                       // 1 × 1 × 1, 24 vertices, per-face UVs
std::shared_ptr<Mesh> Plane(float size = 10.0f, int divisions = 1);  // in x-z, facing +y
std::shared_ptr<Mesh> Quad();                       // 1 × 1 in x-y, facing -z (toward a default camera)
std::shared_ptr<Mesh> Sphere(int segments = 24, int rings = 16);  // diameter 1
std::shared_ptr<Mesh> Cylinder(int segments = 24);  // diameter 1, height 2 along y
}  // namespace Meshes

}  // namespace kb
