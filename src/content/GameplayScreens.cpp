/*
 * Builds the level's canvas, with a HUD and four dialogs made by shared card and button helpers,
 * and a second canvas that covers the screen on leaving. Button listeners capture Refs by value,
 * because clicks arrive after the building function and its locals are gone. The listeners switch
 * panels themselves and leave the session's part to the manager. At the end the manager, the
 * countdown and the shortcuts receive the panels and widgets they work with.
 */
#include <fmt/format.h>

#include <functional>

#include "content/GameplayParts.h"
#include "content/MusicIcon.h"
#include "content/UiStyle.h"
#include "game_flow/GamePlayManager.h"
#include "game_flow/MenuManager.h"
#include "game_flow/PauseShortcuts.h"
#include "game_flow/ProgressKeys.h"
#include "game_flow/Timer.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kb::content {
namespace {

using namespace style;

constexpr Color kOrange{1.f, 0.56f, 0.12f, 1.f};

// A small dark plate with a caption above its value (the countdown, the level).
Text& MakeReadout(GameObject& parent, std::string name, std::string caption, std::string value, const ui::Place& place,
                  float valueSize) {
  GameObject& plate = MakeCard(parent, std::move(name), place);
  MakeLabel(plate, "Caption", std::move(caption), {.anchor = {0.5f, 1.f}, .position = {0.f, -34.f},
                                                   .size = {place.size.x, 30.f}},
            24.f, kMuted);
  // Only the value's text is returned, so the countdown can rewrite the digits while the caption
  // stays. The box is 1.2 times the font size, 86.4 high for a size of 72, to leave room around
  // the line.
  return MakeLabel(plate, "Value", std::move(value), {.position = {0.f, -16.f}, .size = {place.size.x, valueSize * 1.2f}},
                   valueSize, kWhite);
}

Image& Shape(GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size, Color color, float degrees = 0.f) {
  Image& shape = ui::CreateImage(parent, name, {.position = position, .size = size}, color);
  // Icon strokes ignore raycasts, so a tap on one reaches the button beneath it.
  shape.raycastTarget = false;
  shape.transform().SetLocalEulerAngles({0.f, 0.f, degrees});
  return shape;
}

// Two bars.
void DrawPauseIcon(GameObject& button) {
  // Each bar is 16 wide and centred 14 from the middle, which leaves a gap of 12 between them.
  Shape(button, "BarLeft", {-14.f, 4.f}, {16.f, 52.f}, kWhite);
  Shape(button, "BarRight", {14.f, 4.f}, {16.f, 52.f}, kWhite);
}

// A pair of beamed notes, and the red stroke that crosses them out while the music is off.
void DrawMusicIcon(GameObject& button) {
  for (float x : {-16.f, 16.f}) {
    Shape(button, "Head", {x - 7.f, -16.f}, {24.f, 17.f}, kWhite, 20.f);
    Shape(button, "Stem", {x + 3.f, 8.f}, {5.f, 46.f}, kWhite);
  }
  // The stems are centred at x = -13 and x = 19 and are 5 wide, so their outer edges lie at -15.5
  // and 21.5. A beam 37 wide centred on 3 covers exactly that span; moving the notes means
  // recomputing both numbers.
  Shape(button, "Beam", {3.f, 29.f}, {37.f, 9.f}, kWhite);
  GameObject& cross = Shape(button, "CrossOut", {0.f, 2.f}, {9.f, 84.f}, kRed, 45.f).gameObject();
  button.AddComponent<MusicIcon>().crossOut = &cross;
}

// References to objects the scene owns, used only to pass the HUD's pieces back to the builder.
struct Hud {
  GameObject& panel;
  Button& pause;
  Text& timeLeft;
};

// The music button is bound here because it needs only the manager. The pause button is returned
// unbound, since its listener also needs the pause panel, which is built later.
Hud BuildHud(GameObject& canvas, GamePlayManager& manager) {
  GameObject& panel = MakeScreen(canvas, "GameplayPanel", Color::Clear(), true);
  Button& pause = MakeButton(panel, "PauseButton", "", {.anchor = {0.f, 1.f}, .position = {110.f, -100.f},
                                                        .size = {120.f, 120.f}},
                             ButtonKind::Quiet);
  DrawPauseIcon(pause.gameObject());
  const Ref<GamePlayManager> m = &manager;
  Button& music = MakeButton(panel, "MusicButton", "", {.anchor = {0.f, 1.f}, .position = {260.f, -100.f},
                                                        .size = {120.f, 120.f}},
                             ButtonKind::Quiet);
  DrawMusicIcon(music.gameObject());
  music.onClick.AddListener([m] { m->changeSound(); });
  Text& timeLeft = MakeReadout(panel, "TimePlate", "TIME LEFT", "--:--",
                               {.anchor = {0.5f, 1.f}, .position = {0.f, -100.f}, .size = {330.f, 140.f}}, 72.f);
  // Read once while building, so the plate keeps this level's number and track. The last city
  // level itself still counts as city.
  const int level = MenuManager::levelNumber;
  const char* track = level > ProgressKeys::kLastCityLevel ? "OFF-ROAD" : "CITY";
  MakeReadout(panel, "LevelPlate", track, fmt::format("LEVEL {}", level),
              {.anchor = {1.f, 1.f}, .position = {-200.f, -100.f}, .size = {300.f, 140.f}}, 52.f);
  return {panel, pause, timeLeft};
}

// The paused world dimmed behind a card with a title, a line of text and its buttons.
struct Dialog {
  GameObject& panel;
  GameObject& card;
  float nextButtonY;  // where the next button goes, from the card's centre
};

Dialog MakeDialog(GameObject& canvas, std::string name, std::string title, std::string line, Color accent, int buttons) {
  GameObject& panel = MakeScreen(canvas, std::move(name), kDim);
  // Each button adds 130 to the card, so `buttons` must match the number of AddDialogButton calls
  // that follow. Too low a count lets the last button run off the bottom edge.
  const float height = 270.f + 130.f * static_cast<float>(buttons);
  GameObject& card = MakeCard(panel, "Card", {.size = {760.f, height}}, accent);
  MakeLabel(card, "Title", std::move(title), {.anchor = {0.5f, 1.f}, .position = {0.f, -100.f}, .size = {720.f, 100.f}},
            kHeadingSize + 8.f, accent);
  MakeLabel(card, "Line", std::move(line), {.anchor = {0.5f, 1.f}, .position = {0.f, -175.f}, .size = {680.f, 50.f}},
            kBodySize, kMuted);
  // The first button is centred 290 below the card's top edge. With three buttons the card is 660
  // high and they sit at 40, -90 and -220; the last one ends at -272, 58 above the bottom edge at
  // -330. Two buttons give the same margin.
  return {panel, card, height * 0.5f - 290.f};
}

Button& AddDialogButton(Dialog& dialog, std::string name, std::string label, ButtonKind kind,
                        std::function<void()> onClick) {
  // Buttons stack downward under the text.
  Button& button = MakeButton(dialog.card, std::move(name), std::move(label),
                              {.position = {0.f, dialog.nextButtonY}, .size = {500.f, 104.f}}, kind, 44.f);
  // A step of 130 is the button's height of 104 plus a gap of 26. The dialog is taken by reference
  // so that the next call sees the moved position.
  dialog.nextButtonY -= 130.f;
  button.onClick.AddListener(std::move(onClick));
  return button;
}

}  // namespace

GameObject& BuildGameplayScreens(Scene& scene, GamePlayManager& manager, Timer& timer) {
  GameObject& canvas = ui::CreateCanvas(scene, "GameplayCanvas");
  canvas.SetActive(false);  // the session manager switches the screens on when it is created

  const Hud hud = BuildHud(canvas, manager);
  const Ref<GamePlayManager> m = &manager;
  const Ref<GameObject> gameplay = &hud.panel;

  // Shown by Next and Home for the second before the splash, over everything else.
  GameObject& leaving = MakeScreen(ui::CreateCanvas(scene, "LeavingCanvas", 10), "LeavingPanel", kNight);
  MakeLabel(leaving, "Status", "Loading\u2026", {.size = {800.f, 80.f}}, kHeadingSize, kWhite);
  const Ref<GameObject> leavingPanel = &leaving;
  // These three actions are copied into every dialog that offers them, so a button behaves the
  // same wherever it appears. Restart goes straight to the manager, without the leaving screen.
  auto restart = [m] { m->Restart(); };
  auto home = [m, leavingPanel] {
    // The cover goes up before the manager is asked to leave, so it already hides the level when
    // that begins.
    leavingPanel->SetActive(true);
    m->Home();
  };
  auto next = [m, leavingPanel] {
    leavingPanel->SetActive(true);
    m->Next();
  };

  Dialog pause = MakeDialog(canvas, "PausePanel", "PAUSED", "The passengers will wait.", kYellow, 3);
  const Ref<GameObject> pausePanel = &pause.panel;
  // The reverse of the pause listener below: the panels swap back, then the manager resumes. The
  // button is kept because the shortcuts need it at the end.
  Button& resume = AddDialogButton(pause, "ResumeButton", "RESUME", ButtonKind::Primary, [m, pausePanel, gameplay] {
    pausePanel->SetActive(false);
    gameplay->SetActive(true);
    m->Resume();
  });
  AddDialogButton(pause, "RestartButton", "RESTART", ButtonKind::Secondary, restart);
  AddDialogButton(pause, "HomeButton", "HOME", ButtonKind::Danger, home);
  // The HUD is hidden while paused, so its pause button can't be tapped a second time.
  hud.pause.onClick.AddListener([m, pausePanel, gameplay] {
    gameplay->SetActive(false);
    pausePanel->SetActive(true);
    m->Pause();
  });

  Dialog fail = MakeDialog(canvas, "FailPanel", "LEVEL FAILED", "The bus left the road.", kRed, 2);
  AddDialogButton(fail, "RestartButton", "TRY AGAIN", ButtonKind::Primary, restart);
  AddDialogButton(fail, "HomeButton", "HOME", ButtonKind::Secondary, home);

  Dialog timeUp = MakeDialog(canvas, "TimeUpPanel", "TIME'S UP", "The passengers took the next bus.", kOrange, 2);
  AddDialogButton(timeUp, "RestartButton", "TRY AGAIN", ButtonKind::Primary, restart);
  AddDialogButton(timeUp, "HomeButton", "HOME", ButtonKind::Secondary, home);

  // Opened by the passenger route when the last passenger is delivered.
  Dialog complete = MakeDialog(canvas, "CompletePanel", "LEVEL COMPLETE", "Every passenger delivered.", kGreen, 3);
  AddDialogButton(complete, "NextButton", "NEXT", ButtonKind::Primary, next);
  AddDialogButton(complete, "RestartButton", "RESTART", ButtonKind::Secondary, restart);
  AddDialogButton(complete, "HomeButton", "HOME", ButtonKind::Secondary, home);

  // The two losing dialogs go to different holders: the manager gets the fail panel and the
  // countdown the time-up panel. The complete panel goes to neither, since the scene builder looks
  // it up by name under this canvas.
  manager.gameObj = &canvas;
  manager.gameplayPanel = &hud.panel;
  manager.failPanel = &fail.panel;
  timer.gamePlayPanel = &hud.panel;
  timer.gameOverPanel = &timeUp.panel;
  timer.Timetxt = &hud.timeLeft;

  // The shortcuts hold the buttons rather than the panels, and those buttons already carry the
  // listeners that swap panels and tell the manager.
  auto& shortcuts = canvas.AddComponent<PauseShortcuts>();
  shortcuts.pauseButton = &hud.pause;
  shortcuts.resumeButton = &resume;
  return canvas;
}

}  // namespace kb::content
