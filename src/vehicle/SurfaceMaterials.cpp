/*
 * Hands out one shared PhysicMaterial per name from a map that lives for the whole run, so
 * repeated requests for a name yield the same object and can be compared by address.
 */
#include "vehicle/SurfaceMaterials.h"

#include <map>
#include <memory>
#include <string>

namespace kb::SurfaceMaterials {

Ref<PhysicMaterial> Get(std::string_view name) {
  // The transparent comparator lets find take the string_view without building a std::string.
  static std::map<std::string, std::shared_ptr<PhysicMaterial>, std::less<>> materials;
  if (name.empty()) return {};
  auto it = materials.find(name);
  if (it == materials.end()) {
    auto material = std::make_shared<PhysicMaterial>();
    material->name = std::string(name);
    it = materials.emplace(std::string(name), std::move(material)).first;
  }
  return Ref<PhysicMaterial>(it->second);
}

}  // namespace kb::SurfaceMaterials
