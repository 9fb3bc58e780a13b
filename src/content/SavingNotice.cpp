#include "content/SavingNotice.h"

#include "content/UiStyle.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"

namespace kb::content {

void AddSavingNotice(Scene& scene) {
  const std::string& why = Prefs::NotSavedReason();
  if (why.empty()) return;
  // Over every other screen of the scene, out of the way of the buttons.
  // On a dark strip along the bottom edge, over every other screen of the scene, so it reads
  // over the road and the dashboard alike.
  GameObject& canvas = ui::CreateCanvas(scene, "SavingNoticeCanvas", 20);
  const ui::Place strip{.anchor = {0.5f, 0.f}, .position = {0.f, 20.f}, .size = {1920.f, 40.f}};
  GameObject& notice = ui::CreateImage(canvas, "SavingNotice", strip, style::kNight).gameObject();
  style::MakeLabel(notice, "Line", "progress will not be saved: " + why, {.size = {1860.f, 36.f}}, 26.f, style::kYellow);
}

}  // namespace kb::content
