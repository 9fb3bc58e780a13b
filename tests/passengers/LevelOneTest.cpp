// Level 1 played through in the real gameplay scene, headless, with the keyboard: from the
// start pose into the first station, the boarding, on to the last station and completion.
#include <gtest/gtest.h>

#include "game_flow/LevelResult.h"
#include "game_flow/ProgressKeys.h"
#include "kb_testing/FlowFixture.h"
#include "passengers/PassengerSitting.h"
#include "passengers/PassengersController.h"
#include "platform/animation/Animator.h"
#include "platform/paths/PathFollower.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/Tolv_CarControllerV3.h"

namespace kb {
namespace {

// Plays the level by queued arrow keys alone. Drive runs as a side effect of the RunUntil
// predicates, so steering is corrected on each poll, and Release must follow each driven stretch
// because nothing else here lets go of the keys Drive last pressed.
struct LevelOne : testing::FlowFixture {
  // Holds the throttle toward a cruising speed and steers back onto the start's lane line.
  void Drive(Tolv_CarControllerV3& car, float laneX) {
    // Throttle is simply on or off around a speed of 22; there is no braking.
    const bool fast = car.state.speed > 22.f;
    Input::State().QueueKey(KeyCode::UpArrow, !fast);
    // Positive drift steers left, negative right, and within 0.15 both keys are up. With laneX 3
    // and the bus at 3.2, drift is 0.2, so only Left is held.
    const float drift = car.transform().position().x - laneX;
    Input::State().QueueKey(KeyCode::LeftArrow, drift > 0.15f);
    Input::State().QueueKey(KeyCode::RightArrow, drift < -0.15f);
  }
  void Release() {
    for (KeyCode key : {KeyCode::UpArrow, KeyCode::LeftArrow, KeyCode::RightArrow}) Input::State().QueueKey(key, false);
  }
};

TEST_F(LevelOne, FromTheStartIntoThePickupThenOnToCompletion) {
  Prefs::SetInt(ProgressKeys::kUnlockedCity, 1);
  // A Completed left over from earlier would satisfy the final wait at once.
  levelResult = LevelResult::Running;
  LoadLevel(1);
  auto& route = Find<PassengersController>();
  auto& car = *route.GetComponent<Tolv_CarControllerV3>();
  auto& body = *route.GetComponent<Rigidbody>();
  // Taken before any driving, since both stretches steer back to this x.
  const float laneX = car.transform().position().x;
  GameObject& pickup = *fx.scene().FindWithTag("Pickup");

  // The pickup object turning inactive is the signal of arrival.
  ASSERT_TRUE(RunUntil([&] {
    Drive(car, laneX);
    return !pickup.activeSelf();
  }, 40.0)) << "the bus reaches the first station";
  Release();
  EXPECT_TRUE(body.isKinematic()) << "held at the station";
  ASSERT_EQ(route.walkingPassengers.size(), 2u);
  fx.Seconds(1.2);
  EXPECT_TRUE(route.doors[0]->GetBool("DoorOpen"));
  EXPECT_TRUE(route.bus[0]->GetBool("Down"));
  for (const auto& walker : route.walkingPassengers) {
    EXPECT_TRUE(walker->GetComponent<PathFollower>()->isMoving());
    EXPECT_EQ(walker->GetComponent<Animator>()->currentState(), "Walk") << walker->name();
  }

  // A walker's object is switched off once seated, and a separate sitting figure is switched on,
  // counted below.
  ASSERT_TRUE(RunUntil([&] {
    return !route.walkingPassengers[0]->activeSelf() && !route.walkingPassengers[1]->activeSelf();
  }, 20.0)) << "both walkers take their seats";
  int seated = 0;
  for (const auto& figure : route.sittingCubes[0]->GetComponent<PassengerSitting>()->passengers)
    seated += figure->activeSelf() ? 1 : 0;
  EXPECT_EQ(seated, 2);
  // Throttle is held back until the body is released from kinematic.
  ASSERT_TRUE(RunUntil([&] { return !body.isKinematic(); }, 21.0));
  EXPECT_TRUE(route.doors[0]->GetBool("DoorClose"));

  GameObject& last = *fx.scene().FindWithTag("FinalDrop");
  ASSERT_TRUE(RunUntil([&] {
    Drive(car, laneX);
    return !last.activeSelf();
  }, 60.0)) << "the bus reaches the last station";
  Release();
  ASSERT_TRUE(RunUntil([&] { return levelResult == LevelResult::Completed; }, 10.0));
  EXPECT_EQ(ToString(levelResult), "completed");
  // Started at 1, so 2 proves completion unlocked the next one.
  EXPECT_EQ(Prefs::GetInt(ProgressKeys::kUnlockedCity), 2);
  fx.Seconds(3.5);
  EXPECT_TRUE(Object("CompletePanel").activeSelf());
}

}  // namespace
}  // namespace kb
