#pragma once
// Tints a model instance: every renderer under `root` using the material `materialName`
// gets one shared copy of it in `color`, so the model's other instances keep theirs.
#include <string_view>

#include "platform/render/Color.h"

namespace kb {
class GameObject;
}

namespace kb::content {

void Repaint(GameObject& root, std::string_view materialName, Color color);

}  // namespace kb::content
