/*
 * Routes a colour by property name: "_Color" and "_EmissionColor" reach their own fields, other
 * names a map where the last value set wins; a name not found there reads as black.
 */
#include "platform/render/Material.h"

namespace kb {

void Material::SetColor(std::string_view property, Color value) {
  if (property == "_Color") {
    color = value;
  } else if (property == "_EmissionColor") {
    emissionColor = value;
  } else {
    otherColors_.insert_or_assign(std::string(property), value);
  }
}

Color Material::GetColor(std::string_view property) const {
  if (property == "_Color") return color;
  if (property == "_EmissionColor") return emissionColor;
  auto it = otherColors_.find(property);
  return it != otherColors_.end() ? it->second : Color::Black();
}

}  // namespace kb
