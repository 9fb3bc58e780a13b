#pragma once
// Tolv_DashboardColors: tints a set of dashboard images with one colour, picked on three
// red, green and blue sliders when they are assigned. Each image keeps its own alpha.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace kb {

class Image;
class Slider;

class Tolv_DashboardColors : public Component {
 public:
  std::vector<Ref<Image>> huds;
  Color hudColor = Color::White();
  Ref<Slider> hudColor_R, hudColor_G, hudColor_B;  // 0..1

  void Awake() override;
  void Update() override;

 private:
  bool HasSliders() const { return hudColor_R && hudColor_G && hudColor_B; }
};

}  // namespace kb
