#pragma once
// Keeps a lamp's symbol (its letters or icon) in the colour the dashboard gives the lamp.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace kb {
class Graphic;
}  // namespace kb

namespace kb::content {

class LampGlyph : public Component {
 public:
  Ref<Graphic> lamp, glyph;

  void LateUpdate() override;
};

}  // namespace kb::content
