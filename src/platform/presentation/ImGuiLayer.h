#pragma once
// Dear ImGui on the game window: the immediate-mode overlay that components draw in
// OnGUI, and the developer tools.
#include <memory>

union SDL_Event;

namespace kb {

class Window;

class ImGuiLayer {
 public:
  explicit ImGuiLayer(Window& window);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  void ProcessEvent(const SDL_Event& event);
  void BeginFrame();
  void EndFrame();  // draws what was built since BeginFrame

 private:
  bool ok_ = false;
};

}  // namespace kb
