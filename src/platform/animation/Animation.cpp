#include "platform/animation/Animation.h"

#include <unordered_map>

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
  std::unordered_map<Transform*, LocalPose> pose;
  targets_->Sample(*clip, ClipTime(*clip, time_), pose);
  for (auto& [target, p] : pose) ApplyPose(*target, p);
  if (!clip->loop && time_ >= clip->length) playing_ = false;
}

}  // namespace kb
