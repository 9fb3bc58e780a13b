#pragma once
// The house-ad overlay of one scene: mirrors what the advertising package shows.
#include <optional>

#include "platform/core/Component.h"
#include "platform/services/AdMediation.h"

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

  // What the texts were last written from: they are formatted again only when it changes,
  // so a frame with an ad up makes no strings.
  std::optional<std::optional<HouseAdPromotion>> bannerShown_;
  std::optional<HouseAdPromotion> panelShown_;
  const char* closeWording_ = nullptr;
  int closeSeconds_ = -1;
};

}  // namespace kb
