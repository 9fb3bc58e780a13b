#pragma once
// Animation: plays one clip on its object from the start, on game time (crops swaying,
// a turning sign). A looping clip runs for as long as the component is enabled.
#include <memory>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/ClipSampler.h"
#include "platform/core/Component.h"

namespace kb {

class Animation : public Component {
 public:
  std::shared_ptr<const AnimationClip> clip;
  bool playAutomatically = true;

  void Play();
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }

  void Start() override;
  void Update() override;

 private:
  std::unique_ptr<ClipTargets> targets_;
  std::vector<LocalPose> pose_;  // kept between frames so a steady frame allocates nothing
  bool playing_ = false;
  float time_ = 0.f;
};

}  // namespace kb
