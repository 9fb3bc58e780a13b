/*
 * Lays out the loading card under one panel and hands back the two parts a caller drives: the
 * panel to show and the title to fill in. The LoadingBar sits on the panel itself, so showing the
 * panel empties the bar and starts it filling.
 */
#include "content/LoadingCard.h"

#include "content/LoadingBar.h"
#include "content/UiStyle.h"
#include "platform/ui/Image.h"

namespace kb::content {

using namespace style;

LoadingScreen BuildLoadingCard(GameObject& canvas, float fillSeconds) {
  GameObject& panel = MakeScreen(canvas, "LoadingPanel", kNight);
  Text& title = MakeLabel(panel, "Title", "LEVEL", {.position = {0.f, 120.f}, .size = {1400.f, 140.f}}, 120.f, kYellow);
  MakeLabel(panel, "Tip", "Stop inside the bus bay to let passengers board.",
            {.position = {0.f, 10.f}, .size = {1400.f, 60.f}}, kBodySize, kMuted);
  // The track is 12 units larger than the fill both ways, leaving a 6-unit border all round.
  ui::CreateImage(panel, "BarTrack", {.position = {0.f, -150.f}, .size = {1012.f, 40.f}}, kCardEdge).raycastTarget = false;
  Image& fill = ui::CreateImage(panel, "BarFill", {.position = {0.f, -150.f}, .size = {1000.f, 28.f}}, kYellow);
  fill.raycastTarget = false;
  fill.type = Image::Type::Filled;
  fill.fillMethod = Image::FillMethod::Horizontal;
  fill.fillAmount = 0.f;
  MakeLabel(panel, "Status", "Loading\u2026", {.position = {0.f, -220.f}, .size = {600.f, 50.f}}, kBodySize, kWhite);
  auto& bar = panel.AddComponent<LoadingBar>();
  bar.fill = &fill;
  bar.seconds = fillSeconds;
  return {&panel, &title};
}

}  // namespace kb::content
