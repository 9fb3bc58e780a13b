/*
 * Assembles the menu: a canvas of panels laid over the 3D stage, with one MenuManager holding what
 * they share. The player goes from the main panel to the garage, then to the city or off-road
 * list, and on to the loading card. Each move hides one panel and shows the next through button
 * listeners. The panels are built in an order that lets a back button point at a panel that
 * already exists, while the forward links are wired at the end, once their targets are there.
 */
#include "content/BuildList.h"
#include "content/MenuParts.h"
#include "content/ConnectionNotice.h"
#include "content/SavingNotice.h"
#include "content/UiStyle.h"
#include "game_flow/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kb::content {
namespace {

using namespace style;

// Where the turntable sits on screen, right of the middle (the main menu's column is on
// the left): the garage's arrows and Select button gather round it.
constexpr float kStandX = 195.f;

// Shows `to` in place of `from`: the menu's panel switching is all done by bindings.
void SwitchOnClick(Button& button, GameObject& from, GameObject& to) {
  // The listener runs long after this call returns, so it keeps Refs by value and not the
  // reference parameters.
  const Ref<GameObject> a = &from, b = &to;
  button.onClick.AddListener([a, b] {
    a->SetActive(false);
    b->SetActive(true);
  });
}

// Play is handed back unwired because the garage it opens is built later, and needs this panel for
// its own back button.
struct MainPanel {
  GameObject& panel;
  Button& play;
};

MainPanel BuildMainPanel(GameObject& canvas) {
  GameObject& panel = MakeScreen(canvas, "MainMenuPanel", Color::Clear(), true);
  // Anchor and pivot are both on the left edge, so the column starts 140 units in from the
  // screen's side. The title plate's x of -140 cancels that and brings the plate flush with the
  // edge.
  GameObject& column = ui::CreateObject(panel, "Column", {.anchor = {0.f, 0.5f}, .position = {140.f, 0.f},
                                                          .size = {760.f, 900.f}, .pivot = {0.f, 0.5f}});
  // A dark plate keeps the title readable over the street behind the stand.
  ui::CreateImage(column, "TitlePlate", {.anchor = {0.f, 1.f}, .position = {-140.f, -20.f}, .size = {960.f, 300.f},
                                         .pivot = {0.f, 1.f}},
                  {kNight.r, kNight.g, kNight.b, 0.62f})
      .raycastTarget = false;
  MakeLabel(column, "Title", "KERBSIDE", {.anchor = {0.f, 1.f}, .position = {0.f, -120.f}, .size = {760.f, 150.f},
                                          .pivot = {0.f, 0.5f}},
            150.f, kYellow, TextAnchor::MiddleLeft);
  MakeLabel(column, "Tagline", "City and off-road bus driving",
            {.anchor = {0.f, 1.f}, .position = {6.f, -228.f}, .size = {760.f, 50.f}, .pivot = {0.f, 0.5f}}, 40.f, kWhite,
            TextAnchor::MiddleLeft);
  ui::CreateImage(column, "Rule", {.anchor = {0.f, 1.f}, .position = {6.f, -278.f}, .size = {200.f, 8.f}, .pivot = {0.f, 0.5f}},
                  kYellow)
      .raycastTarget = false;
  Button& play = MakeButton(column, "PlayButton", "PLAY", {.anchor = {0.f, 0.5f}, .position = {0.f, -40.f}, .size = {500.f, 130.f},
                                            .pivot = {0.f, 0.5f}},
             ButtonKind::Primary, 60.f);
  MakeButton(column, "QuitButton", "QUIT", {.anchor = {0.f, 0.5f}, .position = {0.f, -210.f}, .size = {500.f, 100.f},
                                            .pivot = {0.f, 0.5f}},
             ButtonKind::Secondary, 42.f)
      .onClick.AddListener([] { Engine::current().Quit(); });
  return {panel, play};
}

// Select is returned so that BuildMenuScene can add the move to the city list, which does not
// exist yet when the garage is built.
struct GaragePanel {
  GameObject& panel;
  Button& select;
};

// Over the turntable: page through the colours, then choose one.
GaragePanel BuildGaragePanel(GameObject& canvas, MenuManager& menu, GameObject& backTo) {
  GameObject& panel = MakeScreen(canvas, "GaragePanel", Color::Clear());
  // A dark strip along the top carries the heading over the sky.
  ui::CreateImage(panel, "HeaderBand", {.anchor = {0.5f, 1.f}, .size = {1920.f, 250.f}, .pivot = {0.5f, 1.f}},
                  {kNight.r, kNight.g, kNight.b, 0.78f})
      .raycastTarget = false;
  // The way back can be wired at once, since the main panel was built first.
  SwitchOnClick(MakeButton(panel, "BackButton", "\u25C4  BACK", {.anchor = {0.f, 1.f}, .position = {190.f, -90.f},
                                                                 .size = {260.f, 84.f}},
                           ButtonKind::Quiet, 32.f),
                panel, backTo);
  MakeLabel(panel, "Title", "CHOOSE YOUR BUS", {.anchor = {0.5f, 1.f}, .position = {0.f, -130.f}, .size = {1400.f, 110.f}},
            kHeadingSize + 8.f);
  MakeLabel(panel, "Hint", "Four colours, one timetable", {.anchor = {0.5f, 1.f}, .position = {0.f, -200.f},
                                                           .size = {1400.f, 50.f}},
            kBodySize, kMuted);
  const Ref<MenuManager> manager = &menu;
  // The arrows stand 640 units either side of the stand's centre, at x -445 and 835, not either
  // side of the screen's middle.
  MakeButton(panel, "PrevButton", "\u25C4", {.position = {kStandX - 640.f, -40.f}, .size = {150.f, 150.f}}, ButtonKind::Secondary, 64.f)
      .onClick.AddListener([manager] { manager->PrevCar(); });
  MakeButton(panel, "NextButton", "\u25BA", {.position = {kStandX + 640.f, -40.f}, .size = {150.f, 150.f}}, ButtonKind::Secondary, 64.f)
      .onClick.AddListener([manager] { manager->NextCar(); });
  Button& select = MakeButton(panel, "SelectButton", "SELECT",
                              {.anchor = {0.5f, 0.f}, .position = {kStandX, 150.f}, .size = {480.f, 120.f}},
                              ButtonKind::Primary, 54.f);
  // This is the first of two listeners on the button: it records the choice, and BuildMenuScene
  // adds the one that changes panels.
  select.onClick.AddListener([manager] { manager->SelectVehicle(); });
  return {panel, select};
}

}  // namespace

void BuildMenuScene(Scene& scene) {
  GameObject& canvas = ui::CreateCanvas(scene, "MenuCanvas");
  auto& menu = scene.CreateGameObject("MenuManager").AddComponent<MenuManager>();
  // The models' order is the colour order, so an index into this list also names a paint.
  menu.bus = BuildMenuStage(scene);

  const MainPanel main = BuildMainPanel(canvas);
  const GaragePanel garage = BuildGaragePanel(canvas, menu, main.panel);
  // The bar takes its time from the manager's own load delay, so changing that constant keeps the
  // two in step.
  const LoadingScreen loading = BuildLoadingCard(canvas, MenuManager::kLoadDelaySeconds);
  // Fills the manager's cityPanel, which the Select button's link below reads, so it has to run
  // before that link is made.
  BuildLevelLists(canvas, menu, loading, garage.panel);

  // Both ends exist only now, which is why the forward links wait until all the panels are built.
  SwitchOnClick(main.play, main.panel, garage.panel);
  // The chosen bus goes to the city list first; its tab leads on to the off-road list.
  SwitchOnClick(garage.select, garage.panel, menu.cityPanel.get());
  menu.mainMenuPanel = &main.panel;
  AddSavingNotice(scene);
  AddConnectionNotice(scene);
}

}  // namespace kb::content
