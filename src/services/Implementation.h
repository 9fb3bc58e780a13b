#pragma once
// The game's facade over the advertising package: initialises it, shows the start-up
// advertisements its settings ask for, keeps the availability flags fresh, and offers one
// operation per kind of advertisement.
#include "platform/core/Component.h"
#include "session/Session.h"

namespace kb {

class Implementation : public Component {
 public:
  bool useBanner = false;             // show a banner when the component starts
  bool topBanner = false;             // ... at the top (else at the bottom)
  bool interstitialWhenOpen = false;  // show an interstitial when the component starts
  bool rewardWhenOpen = false;        // show a rewarded video when the component starts
  bool interstitialIsReady = false;   // the package's last answer, refreshed every frame
  bool rewardIsReady = false;         // the package's last answer, refreshed every frame

  // The facade created last. It empties itself when that facade's scene is replaced, so a
  // level-ending sequence never reaches a destroyed component.
  static inline Ref<Implementation>& instance = Session::Current().implementation;

  void ShowBannerBottom();
  void ShowBannerTop();
  void HideBanner();
  void ShowInterstitial();
  void ShowRewardedVideo();
  void ShowRewardedVideoWithReward();

  // What the level-ending sequences call: a rewarded video through the current facade,
  // skipped when the scene has none.
  static void ShowRewardedVideoOnInstance();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RewardedVideoClosed(bool watched);
};

}  // namespace kb
