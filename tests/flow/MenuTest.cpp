/*
 * Drives the real menu scene through its buttons and checks what saved progress, paging and the
 * flags of the last level make of it. Button and bus indices count from 0 while level numbers
 * count from 1, so button 2 is level 3. The choices live in MenuManager's static values, which
 * outlast the scene, and several tests reload the menu or go on into a level to see what was kept.
 * The fixture's helpers look objects up afresh on each call because a load replaces them.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>

#include "kb_testing/FlowFixture.h"
#include "content/LoadingBar.h"
#include "game_flow/ProgressKeys.h"
#include "platform/core/Time.h"
#include "platform/model/Model.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kb {
namespace {

struct Menu : testing::FlowFixture {
  MenuManager& menu() { return Find<MenuManager>(); }

  std::set<int> OpenButtons() {
    std::set<int> open;
    const auto& buttons = menu().levelsButtons;
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i]->interactable()) open.insert(static_cast<int>(i));
    return open;
  }
  int ModelOnShow() {
    // Gives -1 both when no model is active and when several are, so a page that forgets to hide
    // the old bus fails the same comparison as one that shows nothing.
    int shown = -1, count = 0;
    for (std::size_t i = 0; i < menu().bus.size(); ++i)
      if (menu().bus[i]->activeSelf()) shown = static_cast<int>(i), ++count;
    return count == 1 ? shown : -1;
  }
};

std::set<int> Range(int from, int to) {
  std::set<int> s;
  for (int i = from; i <= to; ++i) s.insert(i);
  return s;
}

// Each bound is the highest open level of its track. City 4 opens buttons 0 to 3 and off-road 13
// opens buttons 10 to 12. A city bound of 11 reaches button 10, which the off-road rule opens as
// well.
TEST_F(Menu, SavedProgressOpensTheLevelButtons) {
  struct Case {
    std::optional<int> city, offroad;  // stored before the menu starts; none: first run
    std::set<int> open;
  } cases[] = {
      {std::nullopt, std::nullopt, {0, 10}},                // first run: levels 1 and 11
      {11, 11, Range(0, 10)},                               // button 10 opened by both rules
      {4, 13, [] { auto s = Range(0, 3); s.merge(Range(10, 12)); return s; }()},
      {11, 21, Range(0, 19)},                               // everything finished
  };
  for (const Case& c : cases) {
    // The first-run row needs both keys to be absent, not merely low.
    Prefs::DeleteAll();
    if (c.city) Prefs::SetInt(ProgressKeys::kUnlockedCity, *c.city);
    if (c.offroad) Prefs::SetInt(ProgressKeys::kUnlockedOffroad, *c.offroad);
    LoadMenu();
    EXPECT_EQ(OpenButtons(), c.open);
    // On a first run the menu is expected to store the starting bounds 1 and 11 itself; stored
    // values must come through unchanged.
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kUnlockedCity), c.city.value_or(1));
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kUnlockedOffroad), c.offroad.value_or(11));
  }
}

TEST_F(Menu, ALockedLevelTakesNoClickAndShowsItsLock) {
  LoadMenu();
  Click("PlayButton");
  Click("SelectButton");
  ASSERT_TRUE(Object("CityPanel").activeInHierarchy());
  Click("Level2Button");
  // Waits past the load delay, so a load started by the locked button would have changed the scene
  // by now.
  fx.Seconds(MenuManager::kLoadDelaySeconds + 0.5);
  EXPECT_EQ(fx.scene().buildIndex(), kMenuScene);
  EXPECT_EQ(MenuManager::levelNumber, 0);
  EXPECT_TRUE(Object("Level2Button").transform().Find("Lock")->gameObject().activeInHierarchy());
  EXPECT_FALSE(Object("Level1Button").transform().Find("Lock")->gameObject().activeInHierarchy());
}

TEST_F(Menu, PagingWrapsBothWaysAndOnlySelectChoosesTheBus) {
  LoadMenu();
  ASSERT_EQ(menu().bus.size(), 4u);
  EXPECT_EQ(ModelOnShow(), 0);  // as built

  // Starting from index 0, one step back wraps to 3 and the next step forward wraps from 3 to 0,
  // which covers both ends of the list.
  menu().PrevCar();
  EXPECT_EQ(menu().busIndex, 3);
  EXPECT_EQ(ModelOnShow(), 3);
  menu().NextCar();
  EXPECT_EQ(menu().busIndex, 0);
  EXPECT_EQ(ModelOnShow(), 0);

  Click("PlayButton");
  Click("NextButton");  // red
  EXPECT_EQ(MenuManager::carSelected, 0) << "paging alone chooses nothing";
  Click("SelectButton");
  EXPECT_EQ(MenuManager::carSelected, 1);

  // Back in the menu later: the models as built, paging from 0, the choice kept.
  LoadMenu();
  EXPECT_EQ(menu().busIndex, 0);
  EXPECT_EQ(ModelOnShow(), 0);
  EXPECT_EQ(MenuManager::carSelected, 1);
}

// The colours of a bus's two livery parts.
std::array<Color, 2> LiveryOf(Transform& bus) {
  std::array<Color, 2> paints{};
  for (std::size_t i = 0; i < paints.size(); ++i) {
    // A part that is not found is recorded as Color::Clear. Two buses lacking their parts would
    // then compare equal, so the caller first checks that a real colour was read.
    Transform* part = FindInChildren(bus, i == 0 ? "Body Primary" : "Body Secondary");
    paints[i] = part ? part->gameObject().GetComponent<MeshRenderer>()->sharedMaterial()->color : Color::Clear();
  }
  return paints;
}

TEST_F(Menu, TheGarageShowsEachBusInThePaintItDrivesIn) {
  for (int colour = 0; colour < 4; ++colour) {
    // LoadLevel at the end of the previous round replaced the menu, so it is loaded again for each
    // colour. The paints are copied out before the level load takes the garage's models away.
    LoadMenu();
    const std::array<Color, 2> shown = LiveryOf(menu().bus[static_cast<std::size_t>(colour)]->transform());
    EXPECT_NE(shown[0], Color::Clear()) << "the garage shows the model";
    MenuManager::carSelected = colour;
    LoadLevel(1);
    EXPECT_EQ(LiveryOf(GameObject::FindWithTag("Player")->transform()), shown) << "colour " << colour;
  }
}

// With a single bus the next and the previous model are the same object. Paging that shows the new
// model and then hides the old one would leave the garage empty.
TEST_F(Menu, PagingOneModelKeepsIt) {
  MenuManager* manager = nullptr;
  fx.Load([&](Scene& s) {
    manager = &s.CreateGameObject("Menu").AddComponent<MenuManager>();
    manager->mainMenuPanel = &s.CreateGameObject("Main");
    manager->levelsPanel = &s.CreateGameObject("Offroad");
    manager->cityPanel = &s.CreateGameObject("City");
    manager->bus = {&s.CreateGameObject("OnlyBus")};
  });
  // Gives the new component a frame to start before it is paged.
  fx.Frames(1);
  manager->NextCar();
  EXPECT_EQ(manager->busIndex, 0);
  manager->PrevCar();
  EXPECT_EQ(manager->busIndex, 0);
  EXPECT_TRUE(manager->bus[0]->activeSelf());
}

TEST_F(Menu, ChoosingALevelShowsTheLoadingBarAndLoadsTheLevelChosenLast) {
  Prefs::SetInt(ProgressKeys::kUnlockedCity, 5);
  LoadMenu();
  Click("PlayButton");
  Click("SelectButton");
  Click("Level3Button");
  // Both the bar and the load are measured from this moment, not from the second choice made
  // later.
  const double firstChoice = Time::timeAsDouble();
  EXPECT_TRUE(Object("LoadingPanel").activeInHierarchy());
  EXPECT_EQ(Object("LoadingPanel").transform().Find("Title")->gameObject().GetComponent<Text>()->text, "LEVEL 3");

  fx.Seconds(1.0);
  menu().LevelSelction(5);  // a second choice while the first still loads
  const Image& bar = *Object("BarFill").GetComponent<Image>();
  // The fill is the share of the load delay that has passed since the first choice. Had the second
  // choice restarted the wait, the bar would be near zero here.
  EXPECT_NEAR(bar.fillAmount, (Time::timeAsDouble() - firstChoice) / MenuManager::kLoadDelaySeconds, 0.05);

  // Only one wait is running. The second choice replaces the level number that the first wait
  // reads when it ends, so the scene arrives on the first schedule with level 5.
  RunUntil([&] { return fx.scene().buildIndex() == kGameplayScene; }, 5.0);
  EXPECT_EQ(fx.scene().buildIndex(), kGameplayScene);
  EXPECT_NEAR(Time::timeAsDouble() - firstChoice, MenuManager::kLoadDelaySeconds, 0.05) << "the first wait loads";
  EXPECT_EQ(MenuManager::levelNumber, 5) << "the level chosen last plays";
}

TEST_F(Menu, TheFlagsFromTheLastLevelChooseTheOpeningPanel) {
  struct Case {
    bool next, nextCity;
    const char* shown;
  } cases[] = {
      {false, false, "MainMenuPanel"},
      {false, true, "CityPanel"},
      {true, false, "OffroadPanel"},
      {true, true, "OffroadPanel"},  // off-road wins
  };
  for (const Case& c : cases) {
    MenuManager::next = c.next;
    MenuManager::nextCity = c.nextCity;
    // A level can be left with time frozen and sound off. Starting each row that way shows that
    // the menu itself puts both back to 1.
    Time::SetTimeScale(0.f);
    AudioListener::SetVolume(0.f);
    LoadMenu();
    for (const char* panel : {"MainMenuPanel", "CityPanel", "OffroadPanel"})
      EXPECT_EQ(Object(panel).activeSelf(), std::string_view(panel) == c.shown) << panel << " with next=" << c.next
                                                                              << " nextCity=" << c.nextCity;
    EXPECT_EQ(MenuManager::next, c.next) << "the menu leaves the flags alone";
    EXPECT_EQ(MenuManager::nextCity, c.nextCity);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(AudioListener::volume(), 1.f);
  }
}

}  // namespace
}  // namespace kb
