/*
 * Copies the lamp's colour, alpha included, to the glyph every LateUpdate.
 */
#include "content/gameplay/LampGlyph.h"

#include "platform/ui/Graphic.h"

namespace kb::content {

void LampGlyph::LateUpdate() { glyph->color = lamp->color; }

}  // namespace kb::content
