/*
 * Builds the two level lists and the listeners that lead from them to each other, back to the
 * previous panel, or on to the loading card. One routine makes both lists from a Track record,
 * which supplies the texts, the first level and the accent colour. The level buttons start locked
 * and are stored in the manager by level number, so it can open them later while a LevelButtonLock
 * on each keeps the look in step. A press fills in the loading card, swaps it for the list and
 * hands the level to the manager.
 */
#include <fmt/format.h>

#include "content/LevelButtonLock.h"
#include "content/MenuParts.h"
#include "content/UiStyle.h"
#include "game_flow/MenuManager.h"
#include "game_flow/ProgressKeys.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kb::content {
namespace {

using namespace style;

struct Track {
  const char* panelName;
  const char* title;
  const char* blurb;
  // The list's ten buttons count up from here, and the same number decides their slots in the
  // manager's levelsButtons.
  int firstLevel;
  Color accent;
};

constexpr Track kCity{"CityPanel", "CITY ROUTES", "Downtown streets, bus bays and rush-hour traffic",
                      ProgressKeys::kFirstCityLevel, {0.30f, 0.62f, 1.f, 1.f}};
constexpr Track kOffroad{"OffroadPanel", "OFF-ROAD ROUTES", "Dirt tracks, farms and hill villages",
                         ProgressKeys::kFirstOffroadLevel, {0.42f, 0.78f, 0.30f, 1.f}};

// Ten buttons at five to a row make two rows; the row offsets in MakeList allow for exactly two.
constexpr int kColumns = 5;
constexpr glm::vec2 kTile{250.f, 210.f};
constexpr float kGap = 44.f;

// A padlock drawn from plain shapes: a shackle of three bars over a body with a keyhole.
GameObject& MakeLock(GameObject& parent) {
  GameObject& lock = ui::CreateObject(parent, "Lock", {.position = {0.f, -6.f}, .size = {70.f, 84.f}});
  const Color metal{0.80f, 0.84f, 0.90f, 1.f};
  auto bar = [&](const char* name, glm::vec2 position, glm::vec2 size, Color color) {
    ui::CreateImage(lock, name, {.position = position, .size = size}, color).raycastTarget = false;
  };
  // The uprights span y 2 to 38 and the body reaches up to 11, so they overlap and no gap shows.
  // The top bar is 52 wide to meet the uprights' outer edges at x -26 and 26.
  bar("ShackleLeft", {-21.f, 20.f}, {10.f, 36.f}, metal);
  bar("ShackleRight", {21.f, 20.f}, {10.f, 36.f}, metal);
  bar("ShackleTop", {0.f, 38.f}, {52.f, 10.f}, metal);
  bar("Body", {0.f, -14.f}, {66.f, 50.f}, metal);
  bar("Keyhole", {0.f, -10.f}, {10.f, 22.f}, kLocked);
  return lock;
}

Button& MakeLevelButton(GameObject& grid, int level, glm::vec2 position) {
  const std::string name = fmt::format("Level{}Button", level);
  Button& button = MakeButton(grid, name, "", {.position = position, .size = kTile}, ButtonKind::Quiet);
  button.SetInteractable(false);  // the menu opens what the saved progress allows
  // White keeps the disabled state from adding a tint of its own; the locked look comes from the
  // colours given to LevelButtonLock below.
  button.colors.disabledColor = {1.f, 1.f, 1.f, 1.f};
  button.colors.pressedColor = {0.75f, 0.75f, 0.75f, 1.f};
  GameObject& face = button.gameObject();
  MakeLabel(face, "Caption", "LEVEL", {.anchor = {0.5f, 1.f}, .position = {0.f, -34.f}, .size = {kTile.x, 36.f}},
            26.f, kMuted);
  Text& number = MakeLabel(face, "Number", fmt::format("{}", level), {.position = {0.f, -10.f}, .size = {kTile.x, 110.f}},
                           96.f, kWhite);
  GameObject& lock = MakeLock(face);
  auto& badge = face.AddComponent<LevelButtonLock>();
  badge.button = &button;
  badge.lockIcon = &lock;
  badge.face = face.GetComponent<Image>();
  badge.number = &number;
  badge.openFace = {0.19f, 0.27f, 0.47f, 1.f};
  badge.lockedFace = {0.12f, 0.15f, 0.23f, 1.f};
  badge.openNumber = kYellow;
  badge.lockedNumber = Color::Clear();  // the lock stands in for the number
  return button;
}

GameObject& MakeList(GameObject& canvas, const Track& track, MenuManager& menu, const LoadingScreen& loading) {
  GameObject& panel = MakeScreen(canvas, track.panelName, {kNight.r, kNight.g, kNight.b, 0.90f});
  MakeLabel(panel, "Title", track.title, {.anchor = {0.5f, 1.f}, .position = {0.f, -150.f}, .size = {1400.f, 110.f}},
            kHeadingSize + 8.f);
  MakeLabel(panel, "Blurb", track.blurb, {.anchor = {0.5f, 1.f}, .position = {0.f, -222.f}, .size = {1400.f, 50.f}},
            kBodySize, kMuted);
  ui::CreateImage(panel, "TitleRule", {.anchor = {0.5f, 1.f}, .position = {0.f, -262.f}, .size = {220.f, 8.f}},
                  track.accent)
      .raycastTarget = false;

  GameObject& grid = ui::CreateObject(panel, "Grid", {.position = {0.f, -60.f}, .size = {1500.f, 500.f}});
  // 5 tiles of 250 and 4 gaps of 44 make 1426. The first tile's centre is then at -713 + 125 =
  // -588, each next one 294 further right, and the last at 588, so the row is centred. The two
  // rows sit at y 127 and -127.
  const float width = kColumns * kTile.x + (kColumns - 1) * kGap;
  for (int i = 0; i < 10; ++i) {
    const int level = track.firstLevel + i;
    const glm::vec2 position{-width * 0.5f + kTile.x * 0.5f + static_cast<float>(i % kColumns) * (kTile.x + kGap),
                             (i < kColumns ? 1.f : -1.f) * (kTile.y + kGap) * 0.5f};
    Button& button = MakeLevelButton(grid, level, position);
    // Levels count from 1 and slots from 0: level 11, the first off-road button, goes in slot 10.
    // The vector must already have its full size.
    menu.levelsButtons[static_cast<std::size_t>(level - 1)] = &button;
    // The listener outlives this call, so it captures Refs and its own copy of `loading`, not the
    // reference parameters.
    const Ref<GameObject> from = &panel;
    const Ref<MenuManager> manager = &menu;
    const LoadingScreen shown = loading;
    // The title is written before the card appears, so it never shows the placeholder or an
    // earlier level. The manager is told last, once the panels have been swapped.
    button.onClick.AddListener([from, manager, shown, level] {
      shown.title->text = fmt::format("LEVEL {}", level);
      from->SetActive(false);
      shown.panel->SetActive(true);
      manager->LevelSelction(level);
    });
  }
  return panel;
}

// Two tabs over a list: the track on show lit in its colour, the other one to press.
void MakeTabs(GameObject& panel, GameObject& other, bool cityShown) {
  // Called once per list with the roles exchanged. Only the tab of the list not on show gets a
  // listener; pressing the lit one changes nothing.
  const Ref<GameObject> self = &panel, target = &other;
  auto open = [self, target] {
    self->SetActive(false);
    target->SetActive(true);
  };
  const glm::vec2 size{300.f, 84.f};
  Button& city = MakeButton(panel, "CityTab", "CITY", {.anchor = {1.f, 1.f}, .position = {-520.f, -90.f}, .size = size},
                            cityShown ? ButtonKind::Primary : ButtonKind::Quiet, 34.f);
  Button& offroad = MakeButton(panel, "OffroadTab", "OFF-ROAD",
                               {.anchor = {1.f, 1.f}, .position = {-200.f, -90.f}, .size = size},
                               cityShown ? ButtonKind::Quiet : ButtonKind::Primary, 34.f);
  (cityShown ? offroad : city).onClick.AddListener(open);
}

void MakeBack(GameObject& panel, GameObject& backTo) {
  const Ref<GameObject> self = &panel, target = &backTo;
  MakeButton(panel, "BackButton", "\u25C4  BACK", {.anchor = {0.f, 1.f}, .position = {190.f, -90.f}, .size = {260.f, 84.f}},
             ButtonKind::Quiet, 32.f)
      .onClick.AddListener([self, target] {
        self->SetActive(false);
        target->SetActive(true);
      });
}

}  // namespace

// The order matters: the resize comes first because MakeList writes into levelsButtons by index,
// and both panels must exist before either can be given a tab to the other.
void BuildLevelLists(GameObject& canvas, MenuManager& menu, const LoadingScreen& loading, GameObject& backTo) {
  menu.levelsButtons.resize(static_cast<std::size_t>(ProgressKeys::kLastLevel));
  GameObject& city = MakeList(canvas, kCity, menu, loading);
  GameObject& offroad = MakeList(canvas, kOffroad, menu, loading);
  MakeTabs(city, offroad, true);
  MakeTabs(offroad, city, false);
  MakeBack(city, backTo);
  MakeBack(offroad, backTo);
  menu.cityPanel = &city;
  menu.levelsPanel = &offroad;
}

}  // namespace kb::content
