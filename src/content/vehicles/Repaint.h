#pragma once
// Tints a model instance: every renderer under `root` using the material `materialName`
// gets one shared copy of it in `color`, so the model's other instances keep theirs.
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Color.h"

namespace kb {
class GameObject;
class Material;
}  // namespace kb

namespace kb::content {

void Repaint(GameObject& root, std::string_view materialName, Color color);

// A copy of the material `part` is drawn with, named `name` and in `color` (a plain paint when
// `part` draws with none), for a part that is repainted whole: it keeps its model's finish.
std::shared_ptr<Material> PaintLike(const GameObject& part, std::string name, Color color);

}  // namespace kb::content
