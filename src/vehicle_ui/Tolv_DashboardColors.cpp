/*
 * Seeds the three sliders from hudColor once, then each frame reads the colour back from them and
 * writes it to the images; with a slider missing, hudColor itself is the source.
 */
#include "vehicle_ui/Tolv_DashboardColors.h"

#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace kb {

void Tolv_DashboardColors::Awake() {
  if (huds.empty()) {
    SetEnabled(false);
    return;
  }
  if (!HasSliders()) return;
  hudColor_R->SetValue(hudColor.r);
  hudColor_G->SetValue(hudColor.g);
  hudColor_B->SetValue(hudColor.b);
}

void Tolv_DashboardColors::Update() {
  if (HasSliders()) hudColor = {hudColor_R->value(), hudColor_G->value(), hudColor_B->value(), 1.f};
  for (const Ref<Image>& image : huds) image->color = {hudColor.r, hudColor.g, hudColor.b, image->color.a};
}

}  // namespace kb
