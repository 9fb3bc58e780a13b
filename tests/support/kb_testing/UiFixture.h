#pragma once
// A headless engine with input and UI, a canvas at the reference resolution, and
// pointer helpers that go through the input layer exactly as SDL events would.
#include "kb_testing/EngineFixture.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiService.h"
#include "platform/ui/UiSystem.h"

namespace kb::testing {

class UiFixture : public EngineFixture {
 public:
  UiFixture() {
    Input::Reset();
    Screen::SetSize(1920, 1080);
    engine.AddSystem<InputSystem>();
    engine.AddSystem<UiSystem>();
  }
  ~UiFixture() { Input::Reset(); }

  // Loads a scene with one canvas and lets `build` put widgets on it.
  GameObject& LoadCanvas(const std::function<void(GameObject& canvas)>& build) {
    Load([&](Scene& scene) { build(ui::CreateCanvas(scene)); });
    Frames(1);
    return *scene().Find("Canvas");
  }
  void Down(int id, glm::vec2 p) { Input::State().QueuePointerDown(id, p); }
  void Move(int id, glm::vec2 p) { Input::State().QueuePointerMove(id, p); }
  void Up(int id, glm::vec2 p) { Input::State().QueuePointerUp(id, p); }
  void Click(glm::vec2 p) {
    Down(0, p);
    Frames(1);
    Up(0, p);
    Frames(1);
  }
};

}  // namespace kb::testing
