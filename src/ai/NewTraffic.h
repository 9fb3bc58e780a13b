#pragma once
// NewTraffic: the trigger volume ahead of a traffic vehicle (a child of it). The bus or a
// trailer inside stops the vehicle with a horn, another traffic vehicle stops it silently,
// and the stop is renewed every physics step while one of them stays inside. When one
// leaves, the vehicle waits 3 s, creeps on at speed 2 and 3 s later drives on at 5.
// Other colliders change nothing.
//
// The vehicle is the volume's parent; it moves with a PathFollower, re-timed here.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace kb {

class AudioSource;
class PathFollower;

class NewTraffic final : public Component {
 public:
  Ref<AudioSource> hornSound;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  PathFollower& Follower() const;
  Sequence ResumeAfterStop();
};

}  // namespace kb
