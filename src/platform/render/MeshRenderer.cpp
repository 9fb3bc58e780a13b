/*
 * Gives an object its own mesh or material by putting a copy in place of the shared pointer, so
 * drawing and bounds pick the copy up, and keeps the renderer listed in the scene's RenderService
 * while enabled.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Scene.h"
#include "platform/render/RenderService.h"

namespace kb {

Mesh* MeshFilter::mesh() {
  if (!sharedMesh) return nullptr;
  if (!ownsMesh_) {
    sharedMesh = sharedMesh->Clone();
    ownsMesh_ = true;
  }
  return sharedMesh.get();
}

Material* MeshRenderer::material(std::size_t index) {
  if (index >= sharedMaterials.size() || !sharedMaterials[index]) return nullptr;
  // The flags catch up with a material list that has grown; added slots start as not owned.
  if (ownsMaterial_.size() < sharedMaterials.size()) ownsMaterial_.resize(sharedMaterials.size(), false);
  if (!ownsMaterial_[index]) {
    sharedMaterials[index] = std::make_shared<Material>(*sharedMaterials[index]);
    ownsMaterial_[index] = true;
  }
  return sharedMaterials[index].get();
}

Bounds MeshRenderer::bounds() const {
  const auto* filter = GetComponent<MeshFilter>();
  if (filter == nullptr || !filter->sharedMesh) return {transform().position(), glm::vec3(0.0f)};
  return filter->sharedMesh->bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::OnEnable() { scene().Service<RenderService>().Add(*this); }
void MeshRenderer::OnDisable() { scene().Service<RenderService>().Remove(*this); }

}  // namespace kb
