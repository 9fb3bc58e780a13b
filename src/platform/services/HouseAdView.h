#pragma once
// The house-ad overlay of one scene: mirrors what the advertising package shows.
#include "platform/core/Component.h"

namespace kb {

class Image;
class Text;
class Button;

class HouseAdView final : public Component {
 public:
  Ref<GameObject> banner;
  Ref<Text> bannerText;
  Ref<GameObject> panel;
  Ref<Text> panelTitle;
  Ref<Text> panelBody;
  Ref<Button> closeButton;
  Ref<Text> closeLabel;

  void LateUpdate() override;

  // Builds the overlay on its own top-most canvas in `scene`.
  static HouseAdView& Build(Scene& scene);

 private:
  void PlaceBanner(bool top);
};

}  // namespace kb
