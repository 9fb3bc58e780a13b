#pragma once
// The advertising mediation package. Its backend shows house ads: a banner strip and full-screen
// panels promoting Kerbside's own levels. It keeps what is showing for the UI to draw; the
// panels' countdowns run on real time, since ads show while the game is paused. No ad is
// available before Initialize or while the network is unreachable.
//
// Every ad promotes what the game's targeting offers for this player when it shows; with
// nothing to offer there is no full-screen ad and the banner shows the game alone. Rewarded videos are also capped to one per
// kRewardedVideoPlaySecondsApart of play, on the play clock the game advances. Main thread only.
#include <functional>
#include <optional>

namespace kb {

enum class BannerPosition { Top, Bottom };
enum class BannerType { Standard, Smart };
enum class FullScreenAdKind { Interstitial, RewardedVideo };

// A step the player has not taken yet, as the game's targeting sees it.
struct HouseAdPromotion {
  enum class Step {
    LockedLevel,  // `level` is the next one still locked on the map just played
    OtherMap,     // this map is all open: `level` is the furthest one open on the other map
  };
  Step step;
  int level;  // 1..20
  bool operator==(const HouseAdPromotion&) const = default;
};
using HouseAdTargeting = std::optional<HouseAdPromotion> (*)();

struct BannerAd {
  BannerPosition position;
  BannerType type;
  std::optional<HouseAdPromotion> promotion;
};

struct FullScreenAd {
  FullScreenAdKind kind;
  HouseAdPromotion promotion;
  float secondsLeft;  // the panel's countdown
  bool closable;      // an interstitial closes after its countdown, a video can be skipped sooner
};

class AdMediation {
 public:
  static constexpr float kInterstitialSeconds = 3.f;
  static constexpr float kRewardedVideoSeconds = 5.f;
  static constexpr float kRewardedVideoSkipAfterSeconds = 3.f;
  static constexpr float kRewardedVideoPlaySecondsApart = 180.f;

  static AdMediation& Get();
  static void ResetForTests();

  void SetUserConsent(bool granted);
  void SetCCPAConsent(bool granted);
  // Safe to call any number of times.
  void Initialize();

  // One banner at a time: showing one replaces any other.
  void ShowBanner(BannerPosition position, BannerType type);
  void HideBanner();
  // When no ad is available the callback runs at once (the video as not watched).
  void ShowInterstitial(std::function<void()> onClosed = {});
  void ShowRewardedVideo(std::function<void(bool watched)> onCompleted);
  bool IsInterstitialAvailable() const;
  bool IsRewardedVideoAvailable() const;

  void SetTargeting(HouseAdTargeting targeting);
  // Seconds of play (the game's clock, still while paused) for the rewarded videos' cap.
  void AddPlayTime(float seconds);

  void Tick(float realSeconds);
  // The panel's close button: runs the callback (a video counts as watched once its countdown
  // ran out). Returns false when nothing closed.
  bool CloseFullScreen();

  // The banner to draw now: the one last shown, while the network is reachable.
  std::optional<BannerAd> banner() const;
  std::optional<FullScreenAd> fullScreen() const;
  bool userConsent() const { return userConsent_; }
  bool ccpaConsent() const { return ccpaConsent_; }
  int initializeCalls() const { return initializeCalls_; }
  double playSeconds() const { return playSeconds_; }
  // Every ShowRewardedVideo call, shown or not.
  int rewardedVideoRequests() const { return rewardedVideoRequests_; }

 private:
  struct Panel {
    FullScreenAd ad;
    std::function<void()> onClosed;
    std::function<void(bool)> onCompleted;
  };

  AdMediation() = default;
  bool CanServe() const;
  bool CanServeFullScreen() const;
  bool RewardedVideoCapPassed() const;
  std::optional<HouseAdPromotion> Promotion() const;
  void Present(Panel panel);

  bool userConsent_ = false;
  bool ccpaConsent_ = false;
  int initializeCalls_ = 0;
  int rewardedVideoRequests_ = 0;
  HouseAdTargeting targeting_ = nullptr;
  double playSeconds_ = 0.;  // summed per frame over hours of play: a float would drift
  std::optional<double> lastRewardedVideoAt_;
  std::optional<BannerAd> banner_;
  std::optional<Panel> panel_;
};

}  // namespace kb
