/*
 * Callers set booleans by name, and the effect shows at the next Update. That call advances the
 * clip and blend clocks, takes at most one transition, then poses the current clip's objects.
 * Awake must run first, since it creates the targets that both transitions and posing use.
 * Transitions are tried in list order, so the earliest match wins.
 */
#include "platform/animation/Animator.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/ContentFault.h"
#include "platform/core/Engine.h"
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
  // Makes room for a value set before Awake has sized the list; GetBool reads a missing entry as
  // false.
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

void Animator::ResolveRoutes() {
  routes_.clear();
  for (const AnimatorTransition& t : transitions) {
    Route route;
    // An unknown name becomes `none`, which equals no state index, while an empty one stays `any`.
    if (!t.from.empty()) route.from = StateIndex(t.from).value_or(Route::none);
    route.to = StateIndex(t.to);
    const auto p = std::find(parameters.begin(), parameters.end(), t.parameter);
    if (p != parameters.end()) route.parameter = static_cast<std::size_t>(p - parameters.begin());
    routes_.push_back(route);
  }
}

void Animator::TakeTransitions() {
  if (routes_.size() != transitions.size()) ResolveRoutes();
  for (std::size_t i = 0; i < routes_.size(); ++i) {
    const Route& route = routes_[i];
    const AnimatorTransition& t = transitions[i];
    if (route.from != Route::any && route.from != state_) continue;
    // Without this, a route from any state whose parameter stays set would restart its own clip
    // every frame. A missing `to` never equals the state, so it gets through to the fault below.
    if (route.to == state_) continue;
    // An undeclared parameter is reported as reading it by name reports it.
    const std::size_t parameter = route.parameter == Route::none ? ParameterIndex(t.parameter) : route.parameter;
    if ((parameter < values_.size() && values_[parameter]) != t.value) continue;
    if (!route.to) throw ContentFault(fmt::format("animator on '{}' has no state '{}'", gameObject().name(), t.to));
    state_ = *route.to;
    time_ = 0.f;
    // The blend starts from the pose as it stands, so a transition that interrupts another
    // carries on from wherever the objects are.
    blendFrom_.clear();
    if (const auto& next = states[state_].clip)
      for (Transform* target : targets_->Bind(*next).objects) blendFrom_.push_back(CurrentPose(*target));
    // A zero duration starts no blend, which also keeps Pose from dividing by zero.
    blending_ = t.duration > 0.f;
    blendTime_ = 0.f;
    blendDuration_ = t.duration;
    return;  // one transition a frame
  }
}

void Animator::Pose() {
  const AnimatorState& current = states[state_];
  if (!current.clip) return;
  const ClipBinding& bound = targets_->Sample(*current.clip, ClipTime(*current.clip, time_), pose_);
  // At 0.1 s into a 0.25 s blend the weight is 0.4, so the new clip contributes 40 percent.
  const float weight = blending_ ? blendTime_ / blendDuration_ : 1.f;
  const bool fromKnown = blending_ && blendFrom_.size() == pose_.size();
  for (std::size_t i = 0; i < pose_.size(); ++i)
    ApplyPose(*bound.objects[i], fromKnown ? Blend(blendFrom_[i], pose_[i], weight) : pose_[i]);
}

void Animator::Update() {
  if (states.empty()) return;
  time_ += Time::deltaTime() * speed * states[state_].speed;
  // Blends ignore both speeds, so one still finishes when `speed` is 0. Advancing before
  // TakeTransitions lets a new blend show its first frame at weight 0.
  if (blending_) {
    blendTime_ += Time::deltaTime();
    blending_ = blendTime_ < blendDuration_;
  }
  TakeTransitions();
  if (posesOnlyWhenDrawn && !Engine::current().drawsFrames()) return;
  Pose();
}

}  // namespace kb
