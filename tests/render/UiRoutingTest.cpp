/*
 * Drives pointers through canvases and checks which widget receives each event. A test builds its
 * widgets in the LoadCanvas callback, keeping pointers to the ones it inspects, then queues Down,
 * Move and Up and calls Frames so the UI handles them, or uses Click and checks at once. Results
 * are gathered as strings or counters by probes, triggers and listeners, so comparing a whole list
 * also proves that nothing extra arrived.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kb_testing/LogCheck.h"
#include "kb_testing/UiFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"

namespace kb {
namespace {

// Records every pointer event its object receives, with the pointer id.
class PointerProbe final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler {
 public:
  // One list for all three kinds keeps their order, so a test can tell that the click came after
  // the up.
  std::vector<std::string> events;
  void OnPointerDown(PointerEventData& e) override { events.push_back("down " + std::to_string(e.pointerId)); }
  void OnPointerUp(PointerEventData& e) override { events.push_back("up " + std::to_string(e.pointerId)); }
  void OnPointerClick(PointerEventData& e) override { events.push_back("click " + std::to_string(e.pointerId)); }
};

// Screen points of widgets placed at the reference resolution (canvas scale 1).
constexpr glm::vec2 kCentre{960, 540};
// Widget positions are offsets from the canvas centre, so kLeft - kCentre gives (-400, 0) and a
// 200 wide image there covers x 460 to 660.
constexpr glm::vec2 kLeft{560, 540};
constexpr glm::vec2 kRight{1360, 540};

TEST(UiRouting, TwoFingersWorkTwoControlsAtOnce) {
  testing::UiFixture f;
  PointerProbe *gas = nullptr, *brake = nullptr;
  f.LoadCanvas([&](GameObject& canvas) {
    gas = &ui::CreateImage(canvas, "Gas", {.position = kRight - kCentre, .size = {200, 200}}).gameObject().AddComponent<PointerProbe>();
    brake = &ui::CreateImage(canvas, "Brake", {.position = kLeft - kCentre, .size = {200, 200}}).gameObject().AddComponent<PointerProbe>();
  });

  // Both presses are queued before a single frame, so the two pointer ids must be tracked apart
  // within one update.
  f.Down(0, kRight);
  f.Down(1, kLeft);
  f.Frames(1);
  EXPECT_EQ(gas->events, (std::vector<std::string>{"down 0"}));
  EXPECT_EQ(brake->events, (std::vector<std::string>{"down 1"}));

  // Finger 0 slides off the gas onto the brake: the gas keeps it until release, and a
  // release away from where it went down is no click.
  f.Move(0, kLeft);
  f.Frames(1);
  f.Up(0, kLeft);
  f.Frames(1);
  EXPECT_EQ(gas->events, (std::vector<std::string>{"down 0", "up 0"}));
  EXPECT_EQ(brake->events, (std::vector<std::string>{"down 1"}));

  // Finger 1 never moved, so its release over the brake completes a click, even though finger 0
  // was let go over the same widget in between.
  f.Up(1, kLeft);
  f.Frames(1);
  EXPECT_EQ(brake->events, (std::vector<std::string>{"down 1", "up 1", "click 1"}));
}

TEST(UiRouting, DragStaysWithTheWidgetThatTookTheDown) {
  testing::UiFixture f;
  std::vector<std::string> wheel;
  PointerProbe* other = nullptr;
  f.LoadCanvas([&](GameObject& canvas) {
    auto& trigger = ui::CreateImage(canvas, "Wheel", {.size = {300, 300}}).gameObject().AddComponent<EventTrigger>();
    trigger.Add(EventTriggerType::PointerDown, [&](PointerEventData& e) { wheel.push_back("down"); e.Use(); });
    trigger.Add(EventTriggerType::Drag, [&](PointerEventData& e) {
      wheel.push_back("drag " + std::to_string(int(e.position.x)));
    });
    trigger.Add(EventTriggerType::EndDrag, [&](PointerEventData&) { wheel.push_back("end"); });
    other = &ui::CreateImage(canvas, "Other", {.position = kRight - kCentre, .size = {200, 200}})
                 .gameObject().AddComponent<PointerProbe>();
  });

  f.Down(kMousePointerId, kCentre);
  f.Frames(1);
  f.Move(kMousePointerId, kCentre + glm::vec2(4, 0));  // under the drag threshold
  f.Frames(1);
  f.Move(kMousePointerId, kRight);  // over another widget
  f.Frames(1);
  f.Up(kMousePointerId, kRight);
  f.Frames(1);
  // The 4 pixel move leaves no entry, so the only drag is the one at x 1360. The end arrives
  // although the release is over Other, which gets neither an up nor a click.
  EXPECT_EQ(wheel, (std::vector<std::string>{"down", "drag 1360", "end"}));
  EXPECT_TRUE(other->events.empty());
}

TEST(UiRouting, DisabledOrHiddenWidgetsTakeNoClick) {
  testing::UiFixture f;
  int lockedClicks = 0, hiddenClicks = 0, underClicks = 0;
  GameObject* panel = nullptr;
  f.LoadCanvas([&](GameObject& canvas) {
    Button& locked = ui::CreateButton(canvas, "Locked", "1", {.position = kLeft - kCentre, .size = {200, 100}});
    locked.SetInteractable(false);
    locked.onClick.AddListener([&] { ++lockedClicks; });
    // Under and Resume share the same rectangle at the centre, so one click point shows which of
    // them is reached.
    ui::CreateButton(canvas, "Under", "under", {.size = {200, 100}}).onClick.AddListener([&] { ++underClicks; });
    panel = &ui::CreatePanel(canvas, "Pause", {0, 0, 0, 0.5f});
    ui::CreateButton(*panel, "Resume", "Resume", {.size = {200, 100}}).onClick.AddListener([&] { ++hiddenClicks; });
  });

  f.Click(kLeft);
  EXPECT_EQ(lockedClicks, 0);

  f.Click(kCentre);  // the panel covers the screen: its button takes it
  EXPECT_EQ(hiddenClicks, 1);
  EXPECT_EQ(underClicks, 0);

  panel->SetActive(false);
  f.Click(kCentre);  // hidden: the pointer reaches the button below
  EXPECT_EQ(hiddenClicks, 1);
  EXPECT_EQ(underClicks, 1);
}

TEST(UiRouting, ClickListenerFaultIsLoggedAndLaterListenersRun) {
  kb::testing::ExpectErrors({"content fault in Button.UI event on 'Play'"});
  testing::UiFixture f;
  int after = 0;
  f.LoadCanvas([&](GameObject& canvas) {
    Button& b = ui::CreateButton(canvas, "Play", "Play", {.size = {200, 100}});
    // The throwing listener is added first, so the counter in the second one rises only if the
    // click carries on past the exception.
    b.onClick.AddListener([] { throw ContentFault("missing reference to a GameObject"); });
    b.onClick.AddListener([&] { ++after; });
  });
  Log::Capture log;
  f.Click(kCentre);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(log.Contains("missing reference to a GameObject"));
}

}  // namespace
}  // namespace kb
