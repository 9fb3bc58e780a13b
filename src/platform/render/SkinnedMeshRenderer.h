#pragma once
// A mesh bent by a skeleton: each vertex follows up to four bones (the joint objects of a
// character), skinned on the GPU. Drawn like a MeshRenderer, one material per sub-mesh.
#include <memory>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace kb {

class SkinnedMeshRenderer final : public Component {
 public:
  std::shared_ptr<Mesh> sharedMesh;
  std::vector<std::shared_ptr<Material>> sharedMaterials;
  // The joint objects; a vertex's joint index picks one of them. Their Transforms pose
  // the mesh, this object's own Transform does not.
  std::vector<Ref<GameObject>> bones;
  // Per bone, the inverse bind matrix: mesh space into that bone's space as it stood
  // when the mesh was bound to the skeleton.
  std::vector<glm::mat4> bindPoses;
  bool castShadows = true;
  // Lighter meshes on the same joints (their joint indices count the same bones), drawn
  // instead once far away, as a MeshRenderer's are.
  std::optional<MeshRenderer::StandIn> standIn;

  void SetMaterial(std::shared_ptr<Material> material) { sharedMaterials = {std::move(material)}; }

  // The joint palette: for each bone, mesh space into world space as the bone stands
  // now. A bone that is missing (or has no bind pose) holds the mesh where this object is.
  void ComputePalette(std::vector<glm::mat4>& palette) const;
  // The world box around the posed mesh, from the palette ComputePalette gave.
  Bounds bounds(const std::vector<glm::mat4>& palette) const;
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderService;  // keeps how far down the stand-ins it showed last
  int standInsShown_ = 0;

  // Per joint, the mesh-space box of the vertices it moves (rebuilt when the mesh changes).
  const std::vector<Bounds>& JointBounds() const;

  mutable std::vector<Bounds> jointBounds_;
  mutable std::vector<bool> jointUsed_;
  mutable const Mesh* boundsMesh_ = nullptr;
  mutable std::uint64_t boundsVersion_ = 0;
};

}  // namespace kb
