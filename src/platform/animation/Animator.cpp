#include "platform/animation/Animator.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>

#include "platform/core/ContentFault.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace kb {

std::size_t Animator::ParameterIndex(std::string_view name) const {
  const auto it = std::find(parameters.begin(), parameters.end(), name);
  if (it == parameters.end())
    throw ContentFault(fmt::format("animator on '{}' has no parameter '{}'", gameObject().name(), name));
  return static_cast<std::size_t>(it - parameters.begin());
}

std::optional<std::size_t> Animator::StateIndex(const std::string& name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return i;
  return std::nullopt;
}

void Animator::SetBool(std::string_view name, bool value) {
  const std::size_t i = ParameterIndex(name);
  if (values_.size() < parameters.size()) values_.resize(parameters.size(), false);
  values_[i] = value;
}

bool Animator::GetBool(std::string_view name) const {
  const std::size_t i = ParameterIndex(name);
  return i < values_.size() && values_[i];
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return state_ < states.size() ? states[state_].name : none;
}

void Animator::Awake() {
  values_.resize(parameters.size(), false);
  targets_ = std::make_unique<ClipTargets>(transform());
}

void Animator::TakeTransitions() {
  for (const AnimatorTransition& t : transitions) {
    if (!t.from.empty() && t.from != currentState()) continue;
    if (t.to == currentState() || GetBool(t.parameter) != t.value) continue;
    const auto to = StateIndex(t.to);
    if (!to) throw ContentFault(fmt::format("animator on '{}' has no state '{}'", gameObject().name(), t.to));
    // The blend starts from the pose as it stands, so a transition that interrupts another
    // carries on from wherever the objects are.
    blendFrom_.clear();
    for (const AnimatorState* s : {&states[state_], &states[*to]})
      if (s->clip)
        for (const AnimationChannel& c : s->clip->channels)
          if (Transform* target = targets_->Resolve(c.target)) blendFrom_.try_emplace(target, CurrentPose(*target));
    blending_ = t.duration > 0.f;
    blendTime_ = 0.f;
    blendDuration_ = t.duration;
    state_ = *to;
    time_ = 0.f;
    pose_.clear();
    return;  // one transition a frame
  }
}

void Animator::Pose() {
  // Each target starts from where it stands, as a fresh entry would.
  for (auto& [target, p] : pose_) p = CurrentPose(*target);
  const AnimatorState& current = states[state_];
  if (current.clip) targets_->Sample(*current.clip, ClipTime(*current.clip, time_), pose_);
  const float weight = blending_ ? blendTime_ / blendDuration_ : 1.f;
  for (auto& [target, p] : pose_) {
    const auto from = blendFrom_.find(target);
    ApplyPose(*target, blending_ && from != blendFrom_.end() ? Blend(from->second, p, weight) : p);
  }
}

void Animator::Update() {
  if (states.empty()) return;
  time_ += Time::deltaTime() * speed * states[state_].speed;
  if (blending_) {
    blendTime_ += Time::deltaTime();
    blending_ = blendTime_ < blendDuration_;
  }
  TakeTransitions();
  Pose();
}

}  // namespace kb
