/*
 * Looks up its slider and label once on waking, unless already assigned, then rewrites the label's
 * text every frame.
 */
#include "vehicle_ui/Tolv_UISliderTextReader.h"

#include <fmt/format.h>

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace kb {

void Tolv_UISliderTextReader::Awake() {
  if (!slider) slider = GetComponentInParent<Slider>();
  if (!text) text = GetComponentInChildren<Text>();
}

void Tolv_UISliderTextReader::Update() { text->text = fmt::format("{:.1f}", slider->value()); }

}  // namespace kb
