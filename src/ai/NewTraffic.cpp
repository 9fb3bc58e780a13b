/*
 * Lets a trigger volume set the speed of the PathFollower on its parent. Obstacles entering or
 * staying write 0, and one leaving starts a timed sequence that raises the speed in two steps.
 * These calls coordinate only through that speed, so the latest write wins.
 */
#include "ai/NewTraffic.h"

#include <fmt/format.h>

#include "platform/audio/AudioSource.h"
#include "platform/core/ContentFault.h"
#include "platform/core/GameObject.h"
#include "platform/paths/PathFollower.h"
#include "platform/physics/Collider.h"

namespace kb {
namespace {

bool IsBusOrTrailer(const Collider& other) { return other.CompareTag("Trailer") || other.CompareTag("Player"); }
bool IsObstacle(const Collider& other) { return IsBusOrTrailer(other) || other.CompareTag("Traffic"); }

}  // namespace

PathFollower& NewTraffic::Follower() const {
  const Transform* vehicle = transform().parent();
  PathFollower* follower = vehicle != nullptr ? vehicle->gameObject().GetComponent<PathFollower>() : nullptr;
  if (follower == nullptr)
    throw ContentFault(fmt::format("the traffic volume '{}' needs a PathFollower on its parent vehicle", name()));
  return *follower;
}

void NewTraffic::OnTriggerEnter(Collider& other) {
  if (IsBusOrTrailer(other)) {
    Follower().SetSpeed(0.f);
    hornSound->Play();
  } else if (other.CompareTag("Traffic")) {
    Follower().SetSpeed(0.f);
  }
}

void NewTraffic::OnTriggerStay(Collider& other) {
  // A sequence started by an earlier exit may still raise the speed; this puts it back to 0 while
  // another obstacle remains inside.
  if (IsObstacle(other)) Follower().SetSpeed(0.f);
}

void NewTraffic::OnTriggerExit(Collider& other) {
  if (IsObstacle(other)) StartSequence(ResumeAfterStop());
}

Sequence NewTraffic::ResumeAfterStop() {
  co_await Wait(3.f);
  Follower().SetSpeed(2.f);
  co_await Wait(3.f);
  Follower().SetSpeed(5.f);
}

}  // namespace kb
