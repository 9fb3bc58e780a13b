// The values that outlive scene loads live in one session object, under their classes' names.
#include <gtest/gtest.h>

#include "game_flow/LevelResult.h"
#include "game_flow/MenuManager.h"
#include "game_flow/Timer.h"
#include "passengers/PassengersController.h"
#include "services/Implementation.h"
#include "session/Session.h"
#include "vehicle/Tolv_Settings.h"
#include "vehicle_ui/Tolv_Camera.h"

namespace kb {
namespace {

// Writes through the class names and reads through the session object, then resets the session and
// reads through the names. A name bound to a copy of its own would fail in one direction or the
// other.
TEST(RunState, EveryNameReachesTheSessionAndResetStartsAFreshRun) {
  Session& session = Session::Current();
  // The session outlives a single test, so values left by an earlier one must go first. EndLevel
  // below also needs a run that has not ended, since the first result recorded is the one kept.
  session.Reset();
  MenuManager::levelNumber = 7;
  MenuManager::carSelected = 2;
  MenuManager::next = true;
  MenuManager::nextCity = true;
  Timer::GameOverChecker = Timer::kLevelCompleted;
  Timer::stop = true;
  Tolv_Camera::useInteriorCamera = true;
  PassengersController::sound = false;
  EndLevel(LevelResult::TimeUp);
  EXPECT_EQ(session.levelNumber, 7);
  EXPECT_EQ(session.carSelected, 2);
  EXPECT_TRUE(session.next && session.nextCity && session.stop && session.useInteriorCamera);
  EXPECT_EQ(session.GameOverChecker, Timer::kLevelCompleted);
  EXPECT_FALSE(session.sound);
  EXPECT_EQ(session.levelResult, LevelResult::TimeUp);
  EXPECT_EQ(&Implementation::instance, &session.implementation);

  session.Reset();
  EXPECT_EQ(MenuManager::levelNumber, 0);
  EXPECT_EQ(MenuManager::carSelected, 0);
  EXPECT_FALSE(MenuManager::next || MenuManager::nextCity || Timer::stop || Tolv_Camera::useInteriorCamera);
  EXPECT_EQ(Timer::GameOverChecker, Timer::kNothingPending);
  // Sound is the one flag here whose fresh value is true, which is why the test turned it off
  // above.
  EXPECT_TRUE(PassengersController::sound);
  EXPECT_EQ(levelResult, LevelResult::Running);
}

// The overlay's flag is consulted when the type is asked for and nothing is written to the
// settings, so clearing the flag brings the keyboard back.
TEST(RunState, TheTouchOverlayChangesTheControllerInUseNotTheSettings) {
  Session::Current().Reset();
  Tolv_Settings settings;
  settings.controllerType = ControllerType::Keyboard;
  EXPECT_EQ(ControllerTypeInUse(settings), ControllerType::Keyboard);
  Session::Current().settings.touchControls = true;
  EXPECT_EQ(ControllerTypeInUse(settings), ControllerType::Mobile);
  EXPECT_EQ(settings.controllerType, ControllerType::Keyboard);
  Session::Current().Reset();
  EXPECT_EQ(ControllerTypeInUse(settings), ControllerType::Keyboard);
}

}  // namespace
}  // namespace kb
