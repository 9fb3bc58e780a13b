/*
 * Turns the bones' current transforms into one matrix per joint, and carries a cached mesh-space
 * box per joint through those matrices to get the world box of the posed mesh. The cache is
 * rebuilt only when the mesh pointer or its version changes, so moving the bones costs no pass
 * over the vertices. Enabling the component adds it to the scene's RenderService and disabling
 * removes it.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/render/RenderService.h"

namespace kb {

void SkinnedMeshRenderer::ComputePalette(std::vector<glm::mat4>& palette) const {
  const glm::mat4& here = transform().localToWorldMatrix();
  palette.resize(std::max<std::size_t>(bones.size(), 1), here);
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const GameObject* bone = bones[i].getOrNull();
    // Applied right to left: the bind pose takes a vertex into the bone's space, then the bone's
    // transform takes it into the world.
    palette[i] = bone != nullptr && i < bindPoses.size() ? bone->transform().localToWorldMatrix() * bindPoses[i] : here;
  }
}

const std::vector<Bounds>& SkinnedMeshRenderer::JointBounds() const {
  if (boundsMesh_ == sharedMesh.get() && boundsVersion_ == sharedMesh->version()) return jointBounds_;
  boundsMesh_ = sharedMesh.get();
  boundsVersion_ = sharedMesh->version();
  jointBounds_.clear();
  jointUsed_.clear();
  const auto& vertices = sharedMesh->vertices();
  const auto& joints = sharedMesh->jointIndices();
  const auto& weights = sharedMesh->jointWeights();
  for (std::size_t v = 0; v < vertices.size(); ++v) {
    const glm::u16vec4 j = v < joints.size() ? joints[v] : glm::u16vec4(0);
    // A vertex with no weights given follows its first joint fully.
    const glm::vec4 w = v < weights.size() ? weights[v] : glm::vec4(1, 0, 0, 0);
    for (int k = 0; k < 4; ++k) {
      // Slots without weight are skipped, or their joint's box would grow around a vertex it never
      // moves.
      if (w[k] <= 0.0f) continue;
      const std::size_t joint = j[k];
      if (joint >= jointBounds_.size()) {
        jointBounds_.resize(joint + 1);
        jointUsed_.resize(joint + 1, false);
      }
      const Bounds point{vertices[v], glm::vec3(0.0f)};
      // The first vertex replaces the default box, which would otherwise be enclosed as well.
      if (jointUsed_[joint]) jointBounds_[joint].Encapsulate(point);
      else jointBounds_[joint] = point;
      jointUsed_[joint] = true;
    }
  }
  return jointBounds_;
}

// A blended vertex is a weighted mean of where its joints would each carry it, so it lies
// inside the box around every joint's own carried box.
Bounds SkinnedMeshRenderer::bounds(const std::vector<glm::mat4>& palette) const {
  if (!sharedMesh || palette.empty()) return {transform().position(), glm::vec3(0.0f)};
  const std::vector<Bounds>& local = JointBounds();
  Bounds world{transform().position(), glm::vec3(0.0f)};
  bool any = false;
  for (std::size_t j = 0; j < local.size(); ++j) {
    if (!jointUsed_[j]) continue;
    // A joint past the palette takes its last matrix: joint 5 with three entries uses entry 2.
    const Bounds carried = local[j].Transformed(palette[std::min(j, palette.size() - 1)]);
    if (any) world.Encapsulate(carried);
    else world = carried;
    any = true;
  }
  return world;
}

Bounds SkinnedMeshRenderer::bounds() const {
  std::vector<glm::mat4> palette;
  ComputePalette(palette);
  return bounds(palette);
}

void SkinnedMeshRenderer::OnEnable() { scene().Service<RenderService>().Add(*this); }
void SkinnedMeshRenderer::OnDisable() { scene().Service<RenderService>().Remove(*this); }

}  // namespace kb
