// Seat volumes swap a walker for its seated figure; drop-off volumes vanish as walkers leave.
#include <gtest/gtest.h>

#include "kb_testing/EngineFixture.h"
#include "passengers/DropPassengers.h"
#include "passengers/PassengerSitting.h"
#include "platform/core/Scene.h"
#include "platform/paths/PathFollower.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"

namespace kb {
namespace {

// Two seat volumes and a drop-off volume on the floor, 17 seated figures, and walkers made
// on demand: a kinematic body with a sphere on the walker's own object.
struct Seating : ::testing::Test {
  testing::EngineFixture fx{0.02f};
  std::vector<GameObject*> figures;
  GameObject* seat = nullptr;
  GameObject* otherSeat = nullptr;
  GameObject* dropOff = nullptr;

  void SetUp() override {
    fx.Load([&](Scene& scene) {
      for (int i = 0; i < 17; ++i) {
        figures.push_back(&scene.CreateGameObject("Seated"));
        figures.back()->SetActive(false);
      }
      // The volumes are 10 m apart along x, so a walker's x decides which one it meets.
      auto volume = [&](const char* name, float x) {
        GameObject& v = scene.CreateGameObject(name);
        v.transform().SetPosition(Vec3(x, 0, 0));
        v.AddComponent<BoxCollider>().SetTrigger(true);
        return &v;
      };
      seat = volume("Seat Volume", 0.f);
      otherSeat = volume("Seat Volume", 10.f);
      // Both seats share the same list of figures, so the figure shown depends on the walker and
      // not on the seat it entered.
      for (GameObject* s : {seat, otherSeat})
        s->AddComponent<PassengerSitting>().passengers.assign(figures.begin(), figures.end());
      dropOff = volume("Drop Off", 20.f);
      dropOff->AddComponent<DropPassengers>();
    });
  }
  GameObject& Walker(const std::string& name, float x) {
    GameObject& w = fx.scene().CreateGameObject(name);
    w.SetTag("Passenger_1");
    // The walker starts 3 m short of the volumes along z, and WalkIn covers exactly that distance.
    // The overlap therefore begins with the move and not with the walker's creation.
    w.transform().SetPosition(Vec3(x, 0, -3));
    w.AddComponent<SphereCollider>().SetTrigger(true);
    w.AddComponent<Rigidbody>().SetKinematic(true);
    return w;
  }
  // The walker jumps into the volume in one move, and three frames give physics time to notice the
  // overlap and deliver the trigger call.
  void WalkIn(GameObject& walker) {
    walker.transform().SetPosition(walker.transform().position() + Vec3(0, 0, 3));
    fx.Frames(3);
  }
  // Returns the lowest shown index, or -1 if none is shown. Figures left over from an earlier
  // walker would hide a later result, so they must be switched off between cases.
  int ShownFigure() const {
    for (std::size_t i = 0; i < figures.size(); ++i)
      if (figures[i]->activeSelf()) return static_cast<int>(i);
    return -1;
  }
};

// A name's place in this table is its index in the list of seated figures, so the order matters.
// The near misses differ by one letter's case or a trailing space, or are a tag, an empty string
// or another object's name, and all must give -1.
TEST(SeatingTable, EveryCharacterHasItsFigureAndNamesMatchExactly) {
  const char* table[] = {"Model_M_Salesman_01", "Security_officer_Male01", "Civilian_Female02", "Female_Parabole_A",
                         "Civilian_Male04",     "Girl_Parabole_A",         "Civilian_Male03",   "NewsReader",
                         "Boy_Parabole_A",      "Civilian_Mother",         "Civilian_Female01", "Civilian_Father",
                         "Model_Girl",          "Civilian_Janitor",        "Male_Parabole_A",   "Model_Boy",
                         "Civilian_Male01"};
  for (int i = 0; i < 17; ++i) EXPECT_EQ(PassengerSitting::CharacterIndex(table[i]), i) << table[i];
  for (const char* other : {"Model_boy", "model_Boy", "Model_Boy ", "Passenger_1", "", "Bus"})
    EXPECT_EQ(PassengerSitting::CharacterIndex(other), -1) << other;
}

TEST_F(Seating, AWalkerBecomesItsSeatedFigureWhateverTheSeat) {
  struct Case {
    const char* name;
    int figure;
  } cases[] = {{"Model_Boy", 15}, {"Civilian_Male01", 16}, {"Model_M_Salesman_01", 0}};
  for (const Case& c : cases) {
    // Seating changes the scene for good: the figure stays shown and the volume hides itself. Both
    // are put back so each case starts from an empty seat.
    for (GameObject* f : figures) f->SetActive(false);
    otherSeat->SetActive(true);
    GameObject& walker = Walker(c.name, 10.f);
    WalkIn(walker);
    EXPECT_FALSE(otherSeat->activeSelf()) << c.name;
    EXPECT_FALSE(walker.activeSelf()) << c.name;
    EXPECT_EQ(ShownFigure(), c.figure) << c.name;
  }
}

TEST_F(Seating, OtherNamesChangeNothing) {
  for (const char* name : {"Model_boy", "Passenger_1"}) {
    // The tag is the same for all walkers made here, so the refusal must come from the object's
    // name.
    GameObject& walker = Walker(name, 0.f);  // tagged as a walker, but not named as one
    WalkIn(walker);
    EXPECT_TRUE(seat->activeSelf()) << name;
    EXPECT_TRUE(walker.activeSelf()) << name;
    EXPECT_EQ(ShownFigure(), -1) << name;
  }
}

TEST_F(Seating, AHiddenSeatVolumeTakesNoSecondWalker) {
  WalkIn(Walker("NewsReader", 0.f));
  // "NewsReader" is entry 7 of the table and "Model_Girl" entry 12. The first walker has hidden
  // the seat, so the second one's figure must stay hidden and the walker itself stay in view.
  ASSERT_EQ(ShownFigure(), 7);
  GameObject& second = Walker("Model_Girl", 0.f);
  WalkIn(second);
  EXPECT_TRUE(second.activeSelf());
  EXPECT_FALSE(figures[12]->activeSelf());
}

TEST_F(Seating, DropOffsVanishForEveryWalkerButOne) {
  struct Case {
    const char* name;
    // "Civilian_Male01" has a seated figure, number 16, yet does not make a drop-off vanish, so
    // the seat table cannot be used here as it stands. The two names after it are not in that
    // table at all.
    bool vanishes;
  } cases[] = {{"NewsReader", true}, {"Girl_Parabole_A", true}, {"Model_M_Salesman_01", true},
               {"Civilian_Male01", false}, {"Model_boy", false}, {"Bus", false}};
  for (const Case& c : cases) {
    dropOff->SetActive(true);
    GameObject& walker = Walker(c.name, 20.f);
    WalkIn(walker);
    EXPECT_EQ(dropOff->activeSelf(), !c.vanishes) << c.name;
    EXPECT_TRUE(walker.activeSelf()) << "the walker walks on: " << c.name;
    // Takes this walker out of the volume's space before the volume is switched on again, so the
    // next result comes from the next walker.
    walker.SetActive(false);
  }
}

}  // namespace
}  // namespace kb
