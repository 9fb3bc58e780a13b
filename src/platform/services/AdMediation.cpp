/*
 * Holds one banner and at most one full-screen panel, which callers change through the Show calls
 * and the UI reads back as copies. A panel passes through three stages: Present stores it, Tick
 * runs its countdown and unlocks closing, and CloseFullScreen removes it and runs its callback.
 * Availability is worked out afresh on each query from initialization, reachability, the current
 * panel and the targeting function. All state sits in the single instance behind Get and has no
 * locks.
 */
#include "platform/services/AdMediation.h"

#include "platform/core/Log.h"
#include "platform/services/Reachability.h"

namespace kb {
namespace {

constexpr float kCountdownSlack = 1e-3f;

const char* Name(BannerPosition position) { return position == BannerPosition::Top ? "top" : "bottom"; }
const char* Name(HouseAdPromotion::Step step) {
  return step == HouseAdPromotion::Step::LockedLevel ? "locked level" : "other map at level";
}
const char* Name(FullScreenAdKind kind) {
  return kind == FullScreenAdKind::Interstitial ? "interstitial" : "rewarded video";
}

}  // namespace

AdMediation& AdMediation::Get() {
  static AdMediation mediation;
  return mediation;
}

// Assigns over the one instance, so references from Get stay valid. A panel still up is dropped
// without running its callback.
void AdMediation::ResetForTests() { Get() = AdMediation(); }

void AdMediation::SetUserConsent(bool granted) { userConsent_ = granted; }
void AdMediation::SetCCPAConsent(bool granted) { ccpaConsent_ = granted; }

void AdMediation::Initialize() {
  if (initializeCalls_++ == 0)
    Log::Info("house ads: ready (user consent {}, CCPA consent {})", userConsent_ ? "yes" : "no",
              ccpaConsent_ ? "yes" : "no");
}

void AdMediation::ShowBanner(BannerPosition position, BannerType type) {
  // The promotion is fixed here and stays until the next ShowBanner, even if targeting would offer
  // something else by then.
  banner_ = BannerAd{position, type, Promotion()};
  if (banner_->promotion)
    Log::Info("house ad: banner {}, {} {}", Name(position), Name(banner_->promotion->step), banner_->promotion->level);
  else
    Log::Info("house ad: banner {}, nothing to promote", Name(position));
}

void AdMediation::HideBanner() {
  if (banner_) Log::Info("house ad: banner {} hidden", Name(banner_->position));
  banner_.reset();
}

bool AdMediation::CanServe() const { return initializeCalls_ > 0 && Reachability::IsReachable(); }

// Refusing while a panel is up keeps a second ad from overwriting the first, whose callback would
// then be lost.
bool AdMediation::CanServeFullScreen() const { return CanServe() && !panel_ && Promotion(); }

std::optional<HouseAdPromotion> AdMediation::Promotion() const {
  return targeting_ ? targeting_() : std::nullopt;
}

bool AdMediation::RewardedVideoCapPassed() const {
  // A video shown at play second 100 blocks the next until 280; before the first video there is no
  // wait.
  return !lastRewardedVideoAt_ || playSeconds_ - *lastRewardedVideoAt_ >= kRewardedVideoPlaySecondsApart;
}

bool AdMediation::IsInterstitialAvailable() const { return CanServeFullScreen(); }
bool AdMediation::IsRewardedVideoAvailable() const { return RewardedVideoCapPassed() && CanServeFullScreen(); }

void AdMediation::SetTargeting(HouseAdTargeting targeting) { targeting_ = targeting; }

void AdMediation::AddPlayTime(float seconds) {
  if (seconds > 0.f) playSeconds_ += seconds;
}

void AdMediation::ShowInterstitial(std::function<void()> onClosed) {
  if (!IsInterstitialAvailable()) {
    Log::Info("house ad: no interstitial available");
    if (onClosed) onClosed();
    return;
  }
  // Dereferencing relies on the check above having just found a promotion, so targeting must
  // answer the same on both calls.
  Present({{FullScreenAdKind::Interstitial, *Promotion(), kInterstitialSeconds, false}, std::move(onClosed), {}});
}

void AdMediation::ShowRewardedVideo(std::function<void(bool)> onCompleted) {
  ++rewardedVideoRequests_;
  if (!IsRewardedVideoAvailable()) {
    Log::Info("house ad: no rewarded video available");
    if (onCompleted) onCompleted(false);
    return;
  }
  // The cap runs from showing, not closing, so a skipped video uses it up too.
  lastRewardedVideoAt_ = playSeconds_;
  Present({{FullScreenAdKind::RewardedVideo, *Promotion(), kRewardedVideoSeconds, false}, {}, std::move(onCompleted)});
}

void AdMediation::Present(Panel panel) {
  Log::Info("house ad: {}, {} {}", Name(panel.ad.kind), Name(panel.ad.promotion.step), panel.ad.promotion.level);
  panel_ = std::move(panel);
}

void AdMediation::Tick(float realSeconds) {
  // Written as a negation so that a NaN is turned away along with zero and negative times.
  if (!panel_ || !(realSeconds > 0.f)) return;
  FullScreenAd& ad = panel_->ad;
  ad.secondsLeft -= realSeconds;
  // Frame times summed in float fall a hair short of the countdown: a millisecond left is done.
  if (ad.secondsLeft < kCountdownSlack) ad.secondsLeft = 0.f;
  // A video unlocks with 5 - 3 = 2 seconds left, an interstitial only at 0.
  const float skippableAt =
      ad.kind == FullScreenAdKind::RewardedVideo ? kRewardedVideoSeconds - kRewardedVideoSkipAfterSeconds : 0.f;
  if (ad.secondsLeft < skippableAt + kCountdownSlack) ad.closable = true;
}

bool AdMediation::CloseFullScreen() {
  if (!panel_ || !panel_->ad.closable) return false;
  // Taken out first: a callback may well show the next ad.
  Panel closed = std::move(*panel_);
  panel_.reset();
  // The exact comparison holds because Tick sets the last sliver to exactly zero.
  const bool watched = closed.ad.secondsLeft == 0.f;
  if (closed.ad.kind == FullScreenAdKind::RewardedVideo)
    Log::Info("house ad: rewarded video closed, {}", watched ? "watched" : "skipped");
  else
    Log::Info("house ad: interstitial closed");
  if (closed.onClosed) closed.onClosed();
  if (closed.onCompleted) closed.onCompleted(watched);
  return true;
}

// The stored banner survives an outage and shows again once the network is back.
std::optional<BannerAd> AdMediation::banner() const { return CanServe() ? banner_ : std::nullopt; }

std::optional<FullScreenAd> AdMediation::fullScreen() const {
  if (!panel_) return std::nullopt;
  return panel_->ad;
}

}  // namespace kb
