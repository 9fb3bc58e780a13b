#pragma once
// Tolv_UISliderTextReader: shows a slider's value with one decimal on a label.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace kb {

class Slider;
class Text;

class Tolv_UISliderTextReader : public Component {
 public:
  Ref<Slider> slider;  // unset: the nearest slider above this object
  Ref<Text> text;      // unset: the first label below this object

  void Awake() override;
  void Update() override;
};

}  // namespace kb
