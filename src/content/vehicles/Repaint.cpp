/*
 * Recolours parts of a model by swapping in changed copies of their materials, so the shared
 * originals are never written to.
 */
#include "content/vehicles/Repaint.h"

#include <memory>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace kb::content {

void Repaint(GameObject& root, std::string_view materialName, Color color) {
  std::shared_ptr<Material> paint;
  for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>())
    for (auto& material : renderer->sharedMaterials)
      if (material && material->name == materialName) {
        // The copy is made at the first match, so nothing is allocated when no material has the
        // name. Later matches take the same copy, and with it the first one's finish. It keeps its
        // name, so a second Repaint finds it again.
        if (!paint) {
          paint = std::make_shared<Material>(*material);
          paint->color = color;
        }
        material = paint;
      }
}

std::shared_ptr<Material> PaintLike(const GameObject& part, std::string name, Color color) {
  const auto* renderer = part.GetComponent<MeshRenderer>();
  const Material* finish = renderer ? renderer->sharedMaterial() : nullptr;
  // The name is copied here, not moved, because the next line still needs it.
  auto paint = finish ? std::make_shared<Material>(*finish) : std::make_shared<Material>(name);
  paint->name = std::move(name);
  paint->color = color;
  return paint;
}

}  // namespace kb::content
