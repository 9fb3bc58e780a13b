/*
 * Refreshes the active scene's UI before routing pointers, so hits match the current layout, and
 * again before drawing to include what Update changed.
 */
#include "platform/ui/UiSystem.h"

#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiService.h"

namespace kb {

void UiSystem::BeginFrame() {
  if (!Engine::exists() || !Engine::current().hasActiveScene()) return;
  UiService& ui = Engine::current().activeScene().Service<UiService>();
  ui.Refresh(Screen::size());
  ui.RoutePointers(Input::State());
}

void UiSystem::Render(Scene& scene) { scene.Service<UiService>().Refresh(Screen::size()); }

}  // namespace kb
