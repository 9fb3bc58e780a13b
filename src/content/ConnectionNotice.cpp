#include "content/ConnectionNotice.h"

#include "content/UiStyle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "services/CheckInternetCon.h"

namespace kb::content {

void AddConnectionNotice(Scene& scene) {
  // Along the top edge, clear of the saving notice at the bottom and of the touch pedals.
  GameObject& canvas = ui::CreateCanvas(scene, "CheckInternetCanvas", 20);
  const ui::Place strip{.anchor = {0.5f, 1.f}, .position = {0.f, -20.f}, .size = {1920.f, 40.f}};
  GameObject& notice = ui::CreateImage(canvas, "NoConnectionNotice", strip, style::kNight).gameObject();
  style::MakeLabel(notice, "Line", "No internet connection", {.size = {1860.f, 36.f}}, 26.f, style::kYellow);
  // Hidden until the first check says otherwise, so a connected player never sees it flash.
  notice.SetActive(false);
  scene.CreateGameObject("CheckInternetCon").AddComponent<CheckInternetCon>().canvasCheckInternet = &notice;
}

}  // namespace kb::content
