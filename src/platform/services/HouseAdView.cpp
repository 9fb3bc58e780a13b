/*
 * Draws the ads that AdMediation holds. Build creates the strip and the panel once for a scene,
 * both hidden, and LateUpdate then copies the current ad state into them every frame. The helpers
 * at the top turn a promotion or a countdown into wording and keep no state. Only the close button
 * sends anything back: its click calls CloseFullScreen, and a later LateUpdate finds no ad and
 * hides the panel.
 */
#include "platform/services/HouseAdView.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/services/AdMediation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace kb {
namespace {

constexpr int kAdCanvasOrder = 1000;  // above every game canvas
constexpr float kBannerHeight = 110.f;
// Opaque: the level's end card behind must not show through the ad.
const Color kAdBlue{0.08f, 0.22f, 0.42f, 1.f};
const Color kAdBackdrop{0.02f, 0.05f, 0.1f, 1.f};
const Color kAdYellow{0.98f, 0.78f, 0.12f, 1.f};

// Level 10 still belongs to the city route; 11 is the first on the off-road trail.
std::string Track(int level) { return level <= 10 ? "city route" : "off-road trail"; }

std::string Title(const HouseAdPromotion& promotion) {
  if (promotion.step == HouseAdPromotion::Step::LockedLevel) return fmt::format("Level {} is locked", promotion.level);
  return fmt::format("The {} is waiting", Track(promotion.level));
}

std::string Body(const HouseAdPromotion& promotion) {
  if (promotion.step == HouseAdPromotion::Step::LockedLevel)
    return fmt::format("Finish level {} on the {} to open it.\nPassengers are waiting at every stop.",
                       promotion.level - 1, Track(promotion.level));
  return fmt::format("Level {} is open for you.\nTake the bus down the {}, stop by stop.", promotion.level,
                     Track(promotion.level));
}

// The close button's wording and the whole seconds it counts down (-1 for none).
struct CloseState {
  // Points at a string literal, so it stays valid after the struct is gone and can be remembered
  // by address.
  const char* label;
  int seconds;
};

// The order of the cases matters: a finished countdown reads "Close" for both kinds, and only a
// video can reach the "Skip" wordings.
CloseState Close(const FullScreenAd& ad) {
  if (ad.secondsLeft <= 0.f) return {"Close", -1};
  // Rounded up, so 2.4 seconds left reads "Close in 3" and the last part of a second still reads
  // 1.
  if (ad.kind == FullScreenAdKind::Interstitial) return {"Close in", static_cast<int>(std::ceil(ad.secondsLeft))};
  if (ad.closable) return {"Skip", -1};
  // Counts to the moment skipping unlocks, not to the end: with 4.2 seconds left, 4.2 - (5 - 3) =
  // 2.2, shown as "Skip in 3".
  const float untilSkip = ad.secondsLeft - (AdMediation::kRewardedVideoSeconds - AdMediation::kRewardedVideoSkipAfterSeconds);
  return {"Skip in", static_cast<int>(std::ceil(untilSkip))};
}

std::string BannerLine(const std::optional<HouseAdPromotion>& promotion) {
  if (!promotion) return "KERBSIDE  |  Passengers are waiting at every stop. Can you beat the clock?";
  if (promotion->step == HouseAdPromotion::Step::LockedLevel)
    return fmt::format("KERBSIDE  |  Level {} is locked: finish level {} on the {} to open it.", promotion->level,
                       promotion->level - 1, Track(promotion->level));
  return fmt::format("KERBSIDE  |  Level {}: the {} is waiting. Can you beat the clock?", promotion->level,
                     Track(promotion->level));
}

}  // namespace

HouseAdView& HouseAdView::Build(Scene& scene) {
  GameObject& canvas = ui::CreateCanvas(scene, "House Ads", kAdCanvasOrder);
  HouseAdView& view = canvas.AddComponent<HouseAdView>();

  Image& strip = ui::CreateImage(canvas, "Banner", {.size = {1920, kBannerHeight}}, kAdBlue);
  view.banner = &strip.gameObject();
  view.bannerText = &ui::CreateText(strip.gameObject(), "Banner Text", "", {.size = {1800, kBannerHeight}}, 38.f,
                                    TextAnchor::MiddleCenter, kAdYellow);

  // The card and its contents are children of this backdrop, so switching it on or off shows or
  // hides the whole ad.
  GameObject& dim = ui::CreatePanel(canvas, "Full Screen Ad", kAdBackdrop);
  view.panel = &dim;
  Image& card = ui::CreateImage(dim, "Card", {.size = {1100, 620}}, kAdBlue);
  view.panelTitle = &ui::CreateText(card.gameObject(), "Title", "", {.position = {0, 190}, .size = {1000, 120}},
                                    72.f, TextAnchor::MiddleCenter, kAdYellow);
  view.panelBody = &ui::CreateText(card.gameObject(), "Body", "", {.position = {0, 20}, .size = {960, 200}}, 40.f,
                                   TextAnchor::MiddleCenter, Color::White());
  Button& close = ui::CreateButton(card.gameObject(), "Close", "", {.position = {0, -220}, .size = {420, 100}},
                                   kAdYellow, {0.08f, 0.12f, 0.2f, 1.f});
  // Captures nothing and looks the instance up on each click, so the listener does not depend on
  // this view.
  close.onClick.AddListener([] { AdMediation::Get().CloseFullScreen(); });
  view.closeButton = &close;
  // The button is created with an empty label; its text child is kept so that LateUpdate can write
  // the countdown into it.
  view.closeLabel = close.GetComponentInChildren<Text>();

  // Both start hidden, and LateUpdate shows whichever has an ad, so a scene loaded while an ad is
  // up picks it up too.
  strip.gameObject().SetActive(false);
  dim.SetActive(false);
  return view;
}

void HouseAdView::PlaceBanner(bool top) {
  auto& rect = *banner->GetComponent<RectTransform>();
  // A full-width strip along the chosen edge.
  const float edge = top ? 1.f : 0.f;
  // The anchors span the full width on one edge, so a size delta of 0 in x means as wide as the
  // canvas. With the pivot on the same edge, position 0 puts the strip flush against it and inside
  // the screen.
  rect.SetAnchors({0.f, edge}, {1.f, edge});
  rect.SetPivot({0.5f, edge});
  rect.SetSizeDelta({0.f, kBannerHeight});
  rect.SetAnchoredPosition({0.f, 0.f});
}

void HouseAdView::LateUpdate() {
  const AdMediation& ads = AdMediation::Get();

  const auto shownBanner = ads.banner();
  banner->SetActive(shownBanner.has_value());
  if (shownBanner) {
    PlaceBanner(shownBanner->position == BannerPosition::Top);
    // The outer optional is empty until the first write, so even a banner with no promotion
    // differs from it and gets its text.
    if (bannerShown_ != shownBanner->promotion) {
      bannerText->text = BannerLine(shownBanner->promotion);
      bannerShown_ = shownBanner->promotion;
    }
  }

  const auto ad = ads.fullScreen();
  panel->SetActive(ad.has_value());
  // The remembered promotion is kept while hidden, since the texts still match it if the same one
  // shows again.
  if (!ad) return;
  if (panelShown_ != ad->promotion) {
    panelTitle->text = Title(ad->promotion);
    panelBody->text = Body(ad->promotion);
    panelShown_ = ad->promotion;
  }
  // Set each frame, so the button starts to take clicks in the same update that shows "Skip" or
  // "Close".
  closeButton->SetInteractable(ad->closable);
  const CloseState close = Close(*ad);
  // Labels are compared by address, not by content; a mismatch costs only one more formatting. The
  // null start value makes the first ad write its label.
  if (close.label != closeWording_ || close.seconds != closeSeconds_) {
    closeLabel->text = close.seconds < 0 ? std::string(close.label) : fmt::format("{} {}", close.label, close.seconds);
    closeWording_ = close.label;
    closeSeconds_ = close.seconds;
  }
}

}  // namespace kb
