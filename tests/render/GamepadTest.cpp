#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/SdlInputSource.h"

namespace kb {
namespace {

// A controller plugged in while the game runs, through SDL's virtual joystick: the
// input layer opens it on the plug-in event, reads its stick, and lets go when it is
// pulled out.
TEST(Gamepad, HotPluggedControllerDrivesTheAxes) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  InputState state;
  SdlInputSource source(state);
  const auto pump = [&] {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) source.Handle(e, {1280, 720});
    source.Poll();
  };
  pump();
  EXPECT_TRUE(state.gamepads().empty());

  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  pump();
  ASSERT_EQ(state.gamepads().size(), 1u);

  SDL_Joystick* stick = SDL_JoystickFromInstanceID(state.gamepads()[0].id);
  ASSERT_NE(stick, nullptr);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32767);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickUpdate();
  pump();
  state.NewFrame(0.1f);
  EXPECT_FLOAT_EQ(state.GetAxis("Horizontal"), -1.0f);
  EXPECT_FLOAT_EQ(state.GetAxis("Vertical"), 1.0f);  // the throttle trigger
  EXPECT_TRUE(state.GetGamepadButton(GamepadButton::South));

  SDL_JoystickDetachVirtual(device);
  pump();
  EXPECT_TRUE(state.gamepads().empty());
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace kb
