/*
 * Passes the game's advertising requests on to AdMediation. Awake publishes this component as the
 * current facade and initialises the package before Start makes the start-up requests; Update then
 * copies the availability answers into public flags.
 */
#include "services/Implementation.h"

#include "platform/services/AdMediation.h"

namespace kb {

void Implementation::Awake() {
  instance = this;
  AdMediation::Get().Initialize();
}

void Implementation::Start() {
  if (useBanner) {
    if (topBanner)
      ShowBannerTop();
    else
      ShowBannerBottom();
  } else {
    HideBanner();
  }
  // The two flags are independent: with both set, both requests go out, the interstitial first.
  if (interstitialWhenOpen) ShowInterstitial();
  if (rewardWhenOpen) ShowRewardedVideo();
}

void Implementation::Update() {
  const AdMediation& ads = AdMediation::Get();
  interstitialIsReady = ads.IsInterstitialAvailable();
  rewardIsReady = ads.IsRewardedVideoAvailable();
}

void Implementation::OnDestroy() {
  // A newer facade may already have taken the handle, so it is cleared only if it still points
  // here.
  if (instance == this) instance = nullptr;
}

void Implementation::ShowBannerBottom() {
  // Any current banner is hidden first, so a change of position starts afresh.
  AdMediation::Get().HideBanner();
  AdMediation::Get().ShowBanner(BannerPosition::Bottom, BannerType::Smart);
}

void Implementation::ShowBannerTop() {
  AdMediation::Get().HideBanner();
  AdMediation::Get().ShowBanner(BannerPosition::Top, BannerType::Smart);
}

void Implementation::HideBanner() { AdMediation::Get().HideBanner(); }

void Implementation::ShowInterstitial() { AdMediation::Get().ShowInterstitial(); }

void Implementation::ShowRewardedVideo() {
  // The component may be gone when the video closes: the callback holds a handle, not `this`.
  AdMediation::Get().ShowRewardedVideo([self = Ref<Implementation>(this)](bool watched) {
    if (Implementation* facade = self.getOrNull()) facade->RewardedVideoClosed(watched);
  });
}

void Implementation::ShowRewardedVideoWithReward() { ShowRewardedVideo(); }

void Implementation::ShowRewardedVideoOnInstance() {
  // An empty handle makes this a no-op.
  if (Implementation* facade = instance.getOrNull()) facade->ShowRewardedVideo();
}

// No reward is granted for watching; the callback is only the package's close report.
void Implementation::RewardedVideoClosed(bool /*watched*/) {}

}  // namespace kb
