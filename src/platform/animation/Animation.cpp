/*
 * Advances a clock while playing and poses the clip's objects from it, binding them on the first
 * playing frame.
 */
#include "platform/animation/Animation.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace kb {

void Animation::Play() {
  playing_ = clip != nullptr;
  time_ = 0.f;
}

void Animation::Start() {
  if (playAutomatically) Play();
}

void Animation::Update() {
  if (!playing_) return;
  if (!targets_) targets_ = std::make_unique<ClipTargets>(transform());
  time_ += Time::deltaTime();
  const ClipBinding& bound = targets_->Sample(*clip, ClipTime(*clip, time_), pose_);
  for (std::size_t i = 0; i < bound.objects.size(); ++i) ApplyPose(*bound.objects[i], pose_[i]);
  // Checked after posing, so the frame that reaches the end still applies its pose.
  if (!clip->loop && time_ >= clip->length) playing_ = false;
}

}  // namespace kb
