/*
 * Checks layout, value widgets, state tints and canvas groups on a live canvas. Each test creates
 * widgets at known reference positions, feeds pointers or keys at computed screen points, and lets
 * a frame run where input, layout or tint has to catch up. It then reads the widgets' own values,
 * the recorded notifications or the 2D draw list. At 1920 by 1080 one reference unit is one pixel,
 * so a widget's screen centre is (960, 540) plus its position.
 */
#include <gtest/gtest.h>

#include "kb_testing/UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace kb {
namespace {

TEST(UiLayout, ReferenceLayoutScalesToTheScreenAndFollowsTransformMoves) {
  testing::UiFixture f;
  Screen::SetSize(1280, 720);
  Image* brake = nullptr;
  Image* left = nullptr;
  f.LoadCanvas([&](GameObject& canvas) {
    // Anchored to the bottom-right corner, 200 × 100 reference units.
    brake = &ui::CreateImage(canvas, "Brake", {.anchor = {1, 0}, .position = {-150, 100}, .size = {200, 100}});
    left = &ui::CreateImage(canvas, "Left", {.anchor = {0, 0}, .position = {150, 100}, .size = {200, 100}});
  });
  // Both screen sides shrink by the same 2/3, so the expected scale is the same by width or by
  // height. The brake's centre lands at x 1280 - 100 = 1180 and its width becomes about 133
  // pixels.
  const float s = 1280.0f / 1920.0f;
  EXPECT_NEAR(brake->transform().position().x, 1280.0f - 150.0f * s, 1e-3f);
  EXPECT_NEAR(brake->transform().position().y, 100.0f * s, 1e-3f);
  const auto corners = brake->rectTransform().GetWorldCorners();
  EXPECT_NEAR(corners[2].x - corners[0].x, 200.0f * s, 1e-3f);

  // Game code moves the brake button onto the left button through its Transform: its
  // rectangle goes with it, and it stays there when the screen changes size.
  brake->transform().SetPosition(left->transform().position());
  f.Frames(1);
  EXPECT_TRUE(brake->rectTransform().ContainsScreenPoint({150.0f * s, 100.0f * s}));
  // The move has to survive as an offset from the brake's own right-hand anchor. At 1280 wide it
  // sits at x 100, which is 1180 pixels or 1770 reference units left of the edge; at 1920 that
  // gives 1920 - 1770 = 150, the left button's place.
  Screen::SetSize(1920, 1080);
  f.Frames(1);
  EXPECT_NEAR(brake->transform().position().x, left->transform().position().x, 1e-2f);
}

TEST(UiWidgets, ValueWidgetsFollowPointersAndNotify) {
  testing::UiFixture f;
  Slider* slider = nullptr;
  Toggle* toggle = nullptr;
  Dropdown* dropdown = nullptr;
  InputField* field = nullptr;
  std::vector<std::string> events;
  f.LoadCanvas([&](GameObject& canvas) {
    // The track runs from x 760 to 1160. The press at 1060 gives (1060 - 760) / 400 = 0.75, and
    // the drag to 1360 lies past the end, so the value has to stop at 1.
    slider = &ui::CreateSlider(canvas, "Red", {.position = {0, 300}, .size = {400, 40}});
    slider->onValueChanged.AddListener([&](float v) { events.push_back("slider " + std::to_string(int(v * 100))); });
    toggle = &ui::CreateToggle(canvas, "Music", "Music", {.position = {0, 150}, .size = {300, 60}}, true);
    toggle->onValueChanged.AddListener([&](bool on) { events.push_back(on ? "on" : "off"); });
    dropdown = &ui::CreateDropdown(canvas, "Quality", {.position = {0, 0}, .size = {300, 60}}, {"Low", "Medium", "High"});
    dropdown->onValueChanged.AddListener([&](int v) { events.push_back("option " + std::to_string(v)); });
    field = &ui::CreateInputField(canvas, "Name", {.position = {0, -300}, .size = {400, 60}});
  });

  // Slider: pressed at three quarters, dragged to the far end.
  f.Down(0, {960 + 100, 540 + 300});
  f.Frames(1);
  f.Move(0, {960 + 400, 540 + 300});
  f.Frames(1);
  f.Up(0, {960 + 400, 540 + 300});
  f.Frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);

  // The toggle starts on and spans x 810 to 1110, so x 830 is just inside its left end.
  f.Click({960 - 130, 540 + 150});  // the check box
  EXPECT_FALSE(toggle->isOn());

  f.Click({960, 540});                      // opens the list below the dropdown
  ASSERT_TRUE(dropdown->expanded());
  // The dropdown's lower edge is at y 510 and entries are 60 high, so their centres are at 480,
  // 420 and 360. The third has index 2.
  f.Click({960, 540 - 30 - 60 * 2 - 30});  // the third entry
  EXPECT_FALSE(dropdown->expanded());
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(dropdown->captionText->text, "High");

  f.Click({960, 540 - 300});
  Input::State().QueueText("Bus 7");
  // The text and the key are queued for the same frame, and the typed text must go in first for
  // Backspace to remove the 7 and leave the space.
  Input::State().QueueKey(KeyCode::Backspace, true);
  f.Frames(1);
  EXPECT_EQ(field->text(), "Bus ");

  // One entry per change, in order. The slider's release adds none, and neither does the toggle's
  // initial on state.
  EXPECT_EQ(events, (std::vector<std::string>{"slider 75", "slider 100", "off", "option 2"}));
}

// The UI re-tints only when a widget's state changes: each change must reach the picture.
TEST(UiWidgets, StateTintsFollowEveryStateChange) {
  testing::UiFixture f;
  Button* button = nullptr;
  CanvasGroup* group = nullptr;
  f.LoadCanvas([&](GameObject& canvas) {
    GameObject& panel = ui::CreatePanel(canvas, "Dashboard");
    group = &panel.AddComponent<CanvasGroup>();
    button = &ui::CreateButton(panel, "ESP", "ESP", {.size = {200, 100}});
  });
  // Held by reference, so every check below reads the tint as it is at that moment, while the
  // colours are copied once for comparison.
  const Graphic& face = button->targetGraphic.get();
  const ColorBlock colors = button->colors;
  EXPECT_EQ(face.tint, colors.normalColor);

  f.Down(0, {960, 540});
  f.Frames(1);
  EXPECT_EQ(face.tint, colors.pressedColor);
  f.Up(0, {960, 540});
  f.Frames(1);
  EXPECT_EQ(face.tint, colors.normalColor);

  button->SetInteractable(false);
  f.Frames(1);
  EXPECT_EQ(face.tint, colors.disabledColor);
  // Both flags change before one frame. The button's own flag is on again, but the group's still
  // holds it disabled, so either one is enough to disable it.
  button->SetInteractable(true);
  group->SetInteractable(false);
  f.Frames(1);
  EXPECT_EQ(face.tint, colors.disabledColor);
  group->SetInteractable(true);
  f.Frames(1);
  EXPECT_EQ(face.tint, colors.normalColor);
}

TEST(UiWidgets, CanvasGroupGatesAndFadesItsSubtree) {
  testing::UiFixture f;
  int clicks = 0;
  CanvasGroup* group = nullptr;
  Button* button = nullptr;
  f.LoadCanvas([&](GameObject& canvas) {
    GameObject& panel = ui::CreatePanel(canvas, "Dashboard");
    group = &panel.AddComponent<CanvasGroup>();
    button = &ui::CreateButton(panel, "ESP", "ESP", {.size = {200, 100}});
    button->onClick.AddListener([&] { ++clicks; });
  });
  group->SetInteractable(false);
  f.Click({960, 540});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->IsInteractable());

  group->SetInteractable(true);
  // The button is interactable again here, so the count staying at 0 is due to the raycast setting
  // alone.
  group->SetBlocksRaycasts(false);  // pointers pass through the whole panel
  f.Click({960, 540});
  EXPECT_EQ(clicks, 0);

  group->SetBlocksRaycasts(true);
  group->SetAlpha(0.5f);
  f.Click({960, 540});
  EXPECT_EQ(clicks, 1);
  DrawList2D list;
  f.scene().Service<UiService>().BuildDrawList(list);
  ASSERT_FALSE(list.vertices().empty());
  EXPECT_FLOAT_EQ(list.vertices().back().color.a, 0.5f);  // the label, faded with its group

  group->SetAlpha(0.0f);  // faded out: it still catches the pointer, and draws nothing
  f.Click({960, 540});
  EXPECT_EQ(clicks, 2);
  // Emptied first, so any vertex found afterwards could only come from the build at zero alpha.
  list.Clear();
  f.scene().Service<UiService>().BuildDrawList(list);
  EXPECT_TRUE(list.vertices().empty());
}

}  // namespace
}  // namespace kb
