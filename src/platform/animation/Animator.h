#pragma once
// Animator: a small state machine of clips driven by named boolean parameters, as door leaves,
// the kneeling body and the walkers use it. Each state plays one clip; a transition leaves
// a state (or any state) when its parameter takes its value, blending into the new clip over
// `duration` seconds. Clips run on game time, so a paused game freezes them, and a disabled
// animator holds its pose.
//
// Setting a parameter that the animator does not declare is a content fault (ContentFault).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/ClipSampler.h"
#include "platform/core/Component.h"

namespace kb {

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // none: the state holds the pose it finds
  float speed = 1.f;                          // playback rate of this state's clip
};

struct AnimatorTransition {
  std::string from;  // a state's name; empty: from any other state
  std::string to;
  std::string parameter;
  bool value = true;
  float duration = 0.25f;  // s of blending
};

class Animator : public Component {
 public:
  std::vector<std::string> parameters;  // declared booleans, all false at the start
  std::vector<AnimatorState> states;    // the first is where the animator starts
  std::vector<AnimatorTransition> transitions;
  float speed = 1.f;  // rate of every state, e.g. a walk kept in step with its mover
  // Its poses are looks alone (a walker's limbs, which nothing collides with or follows):
  // when nothing draws the frames they are not sampled. States, times and transitions run
  // the same either way.
  bool posesOnlyWhenDrawn = false;

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // The state playing (the one being blended into during a transition).
  const std::string& currentState() const;
  bool inTransition() const { return blending_; }

  void Awake() override;
  void Update() override;

 private:
  std::size_t ParameterIndex(std::string_view name) const;
  std::optional<std::size_t> StateIndex(const std::string& name) const;
  void TakeTransitions();
  void Pose();

  // A transition with its names turned into indices on the first frame, so a frame compares
  // no strings. A missing `to` state or parameter stays a fault for when it is reached.
  struct Route {
    static constexpr std::size_t any = static_cast<std::size_t>(-1);
    static constexpr std::size_t none = static_cast<std::size_t>(-2);
    std::size_t from = any;  // `none`: names no state, so it never leaves
    std::optional<std::size_t> to;
    std::size_t parameter = none;
  };
  void ResolveRoutes();

  std::vector<bool> values_;
  std::vector<Route> routes_;
  std::size_t state_ = 0;
  float time_ = 0.f;
  // The current clip's objects' pose, kept from frame to frame so a steady frame allocates
  // nothing; `blendFrom_` is the pose a blend leaves, one per object of the current clip.
  std::vector<LocalPose> pose_;
  std::vector<LocalPose> blendFrom_;
  bool blending_ = false;
  float blendTime_ = 0.f, blendDuration_ = 0.f;
  std::unique_ptr<ClipTargets> targets_;
};

}  // namespace kb
