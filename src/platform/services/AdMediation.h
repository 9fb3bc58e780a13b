#pragma once
// The advertising mediation package. Its backend shows house ads: a banner strip and full-screen
// panels promoting Kerbside's own levels. It keeps what is showing for the UI to draw; the
// panels' countdowns run on real time, since ads show while the game is paused. No ad is
// available before Initialize or while the network is unreachable. Main thread only.
#include <functional>
#include <optional>

namespace kb {

enum class BannerPosition { Top, Bottom };
enum class BannerType { Standard, Smart };
enum class FullScreenAdKind { Interstitial, RewardedVideo };

struct BannerAd {
  BannerPosition position;
  BannerType type;
  int promotedLevel;  // 1..20
};

struct FullScreenAd {
  FullScreenAdKind kind;
  int promotedLevel;
  float secondsLeft;  // the panel's countdown
  bool closable;      // an interstitial's close button waits for its countdown; a video can be skipped
};

class AdMediation {
 public:
  static constexpr float kInterstitialSeconds = 3.f;
  static constexpr float kRewardedVideoSeconds = 5.f;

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

 private:
  struct Panel {
    FullScreenAd ad;
    std::function<void()> onClosed;
    std::function<void(bool)> onCompleted;
  };

  AdMediation() = default;
  bool CanServe() const;
  int NextPromotedLevel();
  void Present(Panel panel);

  bool userConsent_ = false;
  bool ccpaConsent_ = false;
  int initializeCalls_ = 0;
  int promotedLevel_ = 0;
  std::optional<BannerAd> banner_;
  std::optional<Panel> panel_;
};

}  // namespace kb
