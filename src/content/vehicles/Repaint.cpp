#include "content/vehicles/Repaint.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace kb::content {

void Repaint(GameObject& root, std::string_view materialName, Color color) {
  std::shared_ptr<Material> paint;
  for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>())
    for (auto& material : renderer->sharedMaterials)
      if (material && material->name == materialName) {
        if (!paint) {
          paint = std::make_shared<Material>(*material);
          paint->color = color;
        }
        material = paint;
      }
}

}  // namespace kb::content
