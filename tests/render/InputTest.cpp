/*
 * Drives InputState by hand, with no window or device. Key, mouse and finger events are queued,
 * NewFrame turns them into the state of one frame, and the getters are then checked. Several tests
 * step more than one frame, because pressed and released flags last a single frame and key axes
 * move a little each time.
 */
#include <gtest/gtest.h>

#include "platform/input/InputState.h"

namespace kb {
namespace {

// A tenth of a second per frame, so an axis moving at 3 per second changes by 0.3 each step.
constexpr float kDt = 0.1f;

TEST(Input, KeyNamesInBothForms) {
  struct Case { const char* name; KeyCode key; };
  const Case cases[] = {
      {"LeftShift", KeyCode::LeftShift},  // content's JSON names
      {"left shift", KeyCode::LeftShift},
      {"space", KeyCode::Space},
      {"F", KeyCode::F},
      {"up", KeyCode::UpArrow},
      {"left ctrl", KeyCode::LeftControl},
      {"1", KeyCode::Alpha1},
      {"[4]", KeyCode::Keypad4},
      {"escape", KeyCode::Escape},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
  EXPECT_EQ(KeyFromName("hyperdrive"), std::nullopt);
  // A name produced by KeyName must be readable by KeyFromName, so names can be written out and
  // parsed again.
  EXPECT_EQ(KeyFromName(KeyName(KeyCode::RightArrow)), KeyCode::RightArrow);
}

TEST(Input, PressAndReleaseWithinOneFrameAreBothSeen) {
  InputState in;
  // Both events are queued before NewFrame. The key ends the frame up, yet its down and up flags
  // are both set, so a tap shorter than a frame is not lost.
  in.QueueKey(KeyCode::L, true);
  in.QueueKey(KeyCode::L, false);
  in.NewFrame(kDt);
  EXPECT_TRUE(in.GetKeyDown(KeyCode::L));
  EXPECT_TRUE(in.GetKeyUp(KeyCode::L));
  EXPECT_FALSE(in.GetKey(KeyCode::L));
  in.NewFrame(kDt);
  EXPECT_FALSE(in.GetKeyDown(KeyCode::L));
  EXPECT_FALSE(in.GetKeyUp(KeyCode::L));
}

// "Vertical" with the default sensitivity and gravity of 3 per second and snap.
TEST(Input, KeyAxisRampsFallsAndSnaps) {
  InputState in;
  struct Step { KeyCode press; KeyCode release; float expected; const char* why; };
  // The steps share one InputState, so each starts from the value before it and their order
  // matters. On release 1.0 falls by 0.3 to 0.7; pressing S then drops 0.7 to 0 at once and moves
  // on to -0.3 in the same frame. With W added while S is held, -0.3 climbs back by 0.3 to 0.
  const Step steps[] = {
      {KeyCode::W, KeyCode::None, 0.3f, "rises at 3 per second"},
      {KeyCode::None, KeyCode::None, 0.6f, "still held"},
      {KeyCode::None, KeyCode::None, 0.9f, ""},
      {KeyCode::None, KeyCode::None, 1.0f, "capped at 1"},
      {KeyCode::None, KeyCode::W, 0.7f, "released: gravity pulls it back"},
      {KeyCode::S, KeyCode::None, -0.3f, "opposite key: snaps through 0 first"},
      {KeyCode::W, KeyCode::None, 0.0f, "both held: target 0"},
  };
  for (const Step& s : steps) {
    if (s.press != KeyCode::None) in.QueueKey(s.press, true);
    if (s.release != KeyCode::None) in.QueueKey(s.release, false);
    in.NewFrame(kDt);
    EXPECT_NEAR(in.GetAxis("Vertical"), s.expected, 1e-5f) << s.why;
  }
  EXPECT_EQ(in.GetAxisRaw("Vertical"), 0.0f);
  // An axis name that is not defined reads as 0 rather than failing.
  EXPECT_EQ(in.GetAxis("Warp"), 0.0f);
}

TEST(Input, GamepadStickAndTriggersDriveTheAxes) {
  InputState in;
  Gamepad pad;
  pad.axes[static_cast<std::size_t>(GamepadAxis::LeftX)] = 0.1f;  // inside the dead zone
  pad.axes[static_cast<std::size_t>(GamepadAxis::TriggerLeft)] = 1.0f;
  in.SetGamepads({pad});
  in.NewFrame(kDt);
  EXPECT_EQ(in.GetAxis("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), -1.0f);  // the brake trigger
  in.gamepads()[0].axes[static_cast<std::size_t>(GamepadAxis::LeftX)] = -1.0f;
  // No NewFrame comes between the change to the stick and this read, so a stick's value shows at
  // once, unlike the ramp of a key axis.
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), -1.0f);
}

TEST(Input, FingersAndMouseArePointers) {
  InputState in;
  in.QueueMouseButton(0, true, {10, 20});
  // The mouse button and the first finger both use number 0 but stay separate pointers: one mouse
  // and two fingers make three, of which two count as touches.
  in.QueuePointerDown(0, {100, 100});
  in.QueuePointerDown(1, {300, 100});
  in.NewFrame(kDt);
  ASSERT_EQ(in.pointers().size(), 3u);
  EXPECT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.GetTouch(1).position, glm::vec2(300, 100));
  EXPECT_TRUE(in.GetMouseButtonDown(0));

  // A finger lifted and put down again within one frame: one release and a new press.
  in.QueuePointerUp(0, {100, 100});
  in.QueuePointerDown(0, {120, 100});
  in.QueueMouseMove({30, 20});
  in.NewFrame(kDt);
  int released = 0, pressed = 0;
  // The flags are summed over all pointers, so the test does not depend on which entry holds the
  // lifted finger and which the new one.
  for (const Pointer& p : in.pointers()) {
    released += p.releasedThisFrame;
    pressed += p.pressedThisFrame;
  }
  EXPECT_EQ(released, 1);
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(in.mouseDelta(), glm::vec2(20, 0));
  // The mouse went from x 10 to x 30, and the axis reports a tenth of those 20 pixels.
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 2.0f);
}

TEST(Input, InjectedAccelerationWinsOverTheSensor) {
  InputState in;
  in.SetSensorAcceleration({0.0f, -1.0f, 0.0f});
  EXPECT_EQ(in.acceleration(), glm::vec3(0.0f, -1.0f, 0.0f));
  in.InjectAcceleration(glm::vec3(0.4f, -0.9f, 0.0f));
  EXPECT_EQ(in.acceleration().x, 0.4f);
  // Clearing the injected value brings back the sensor's reading, whose x is 0.
  in.InjectAcceleration(std::nullopt);
  EXPECT_EQ(in.acceleration().x, 0.0f);
}

}  // namespace
}  // namespace kb
