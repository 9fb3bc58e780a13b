// The route of a level: set-up, batches, station sequences and their timing, completion.
#include <gtest/gtest.h>

#include "RouteScene.h"
#include "game_flow/ProgressKeys.h"
#include "kb_testing/TempDir.h"
#include "passengers/RouteTables.h"

namespace kb {
namespace {

using Route = testing::RouteScene;
using Ints = std::vector<int>;

// Checks chosen rows of the table, including ones where different levels share an entry, such as
// the third drop of levels 10 and 20. The first pickup is level minus one in these rows: level 3
// gives 2 and level 20 gives 19, the last of the 20 clips the scene holds.
TEST(RouteTables, AnnouncementIndices) {
  using route::Station;
  struct Row {
    Station station;
    int level, index;
  } rows[] = {
      {Station::Pickup, 3, 2},       {Station::Pickup, 1, 0},        {Station::Pickup, 20, 19},
      {Station::SecondPickup, 8, 8}, {Station::SecondPickup, 16, 14}, {Station::ThirdPickup, 7, 8},
      {Station::ThirdPickup, 19, 16}, {Station::Drop, 4, 6},          {Station::Drop, 15, 11},
      {Station::SecondDrop, 9, 12},  {Station::SecondDrop, 18, 13},  {Station::ThirdDrop, 14, 18},
      {Station::ThirdDrop, 20, 14},  {Station::ThirdDrop, 10, 14},   {Station::ThirdDrop, 15, 9},
  };
  for (const Row& r : rows)
    EXPECT_EQ(route::AnnouncementIndex(r.station, r.level), r.index)
        << "station " << static_cast<int>(r.station) << " level " << r.level;
}

// The three batch sizes must use up the level's walkers: a smaller sum would leave somebody out
// and a larger one would run past the list. Levels 0 and 21, just outside the table, give no
// walkers.
TEST(RouteTables, EveryLevelsBatchesAddUpToItsWalkers) {
  for (int level = 1; level <= 20; ++level) {
    const route::Batches b = route::BatchesOf(level);
    EXPECT_EQ(b.first + b.second + b.third, b.walkers) << level;
  }
  EXPECT_EQ(route::BatchesOf(19).walkers, 9);
  EXPECT_EQ(route::BatchesOf(0).walkers, 0);
  EXPECT_EQ(route::BatchesOf(21).walkers, 0);
}

TEST_F(Route, SetUpShowsTheFirstBatchAndHidesTheRest) {
  struct Case {
    int level;
    std::size_t walkers;
    Ints shown;
  } cases[] = {{4, 4, {0, 1}}, {19, 9, {0, 1, 2}}, {2, 3, {0, 1, 2}}};
  // Each case loads a new scene. Level 4 has four walkers and shows two, level 19 has nine and
  // shows three, and level 2 shows all three of its own.
  for (const Case& c : cases) {
    Prepare(c.level);
    // The size is asserted, not just expected, because the loop below indexes the list up to that
    // count.
    ASSERT_EQ(route->walkingPassengers.size(), c.walkers) << c.level;
    for (std::size_t i = 0; i < c.walkers; ++i)
      EXPECT_EQ(route->walkingPassengers[i]->tag(), "Passenger_" + std::to_string(i + 1));
    EXPECT_EQ(Shown(), c.shown) << c.level;
    EXPECT_EQ(route->firstBatchSize, static_cast<int>(c.shown.size()));
    for (int i : c.shown) {
      EXPECT_TRUE(route->passengerAnimators[static_cast<std::size_t>(i)]->enabled());
      EXPECT_TRUE(route->walkingPassengers[static_cast<std::size_t>(i)]->GetComponent<PathFollower>()->enabled());
    }
  }
}

// No walkers are collected for such a level, and none are hidden either, so the scene's first
// walker is still active.
TEST_F(Route, ALevelOutsideTheTablePreparesNobody) {
  for (int level : {0, 21, -3}) {
    Prepare(level);
    EXPECT_TRUE(route->walkingPassengers.empty()) << level;
    EXPECT_TRUE(walkers[0]->activeSelf()) << "the scene's walkers are left alone";
  }
}

TEST_F(Route, TheChosenColourPaintsBothBodyParts) {
  struct Case {
    int car;
    const char* material;
  } cases[] = {{0, "yellow"}, {1, "red"}, {2, "green"}, {3, "blue"}, {4, "scene"}, {-1, "scene"}};
  for (const Case& c : cases) {
    // The car is chosen before the load because the parts are painted when the controller starts.
    // Numbers without a colour, here 4 and -1, keep the scene's own material.
    MenuManager::carSelected = c.car;
    Load(1);
    for (const auto& part : route->busParts)
      EXPECT_EQ(part->GetComponent<MeshRenderer>()->sharedMaterial()->name, c.material) << c.car;
  }
}

// Level 8 boards two, two and one. Each pickup sends off the walkers already shown, then reveals
// the next batch late in its own sequence, ready for the following stop.
TEST_F(Route, LevelEightBoardsInThreeBatches) {
  Prepare(8);
  Arrive("Pickup");
  fx.Seconds(1.1);
  EXPECT_EQ(Walking(), (Ints{0, 1}));
  EXPECT_TRUE(walkers[0]->GetComponent<PathFollower>()->isMoving());
  EXPECT_TRUE(walkers[0]->GetComponent<PathFollower>()->approachPath);
  // 1.1 + 25.3 gives 26.4 s and the next step 26.6 s, so the second batch must appear between
  // those two times.
  fx.Seconds(25.3);  // 26.4 s
  EXPECT_EQ(Shown(), (Ints{0, 1}));
  fx.Seconds(0.2);
  EXPECT_EQ(Shown(), (Ints{0, 1, 2, 3}));
  // Lets the first station run to 29.6 s, past the moment its seat volumes go off at 28.5 s, so
  // the second station starts with nothing left over.
  fx.Seconds(3.0);

  Arrive("Pick_2");
  fx.Seconds(1.1);
  // The first batch is still listed because its "Walk" flags stay on. The new walkers are 2 and 3.
  EXPECT_EQ(Walking(), (Ints{0, 1, 2, 3}));
  fx.Seconds(25.5);
  EXPECT_EQ(Shown(), (Ints{0, 1, 2, 3, 4}));
  fx.Seconds(3.0);

  Arrive("Pick_3");
  fx.Seconds(1.1);
  EXPECT_EQ(Walking(), (Ints{0, 1, 2, 3, 4}));
}

TEST_F(Route, LevelSeventeenShowsItsSecondBatchAtTheFirstStop) {
  Prepare(17);
  Arrive("Pickup");
  fx.Seconds(26.4);
  EXPECT_EQ(Shown(), (Ints{0, 1, 2}));
  fx.Seconds(0.2);
  EXPECT_EQ(Shown(), (Ints{0, 1, 2, 3, 4, 5}));
  fx.Seconds(3.0);
  // Hides the first batch by hand, as the seat volumes would. Shown drops these walkers from now
  // on, while Walking, which reads the animators, keeps them.
  for (int i : {0, 1, 2}) walkers[static_cast<std::size_t>(i)]->SetActive(false);  // seated
  Arrive("Pick_2");
  fx.Seconds(1.1);
  EXPECT_EQ(Walking(), (Ints{0, 1, 2, 3, 4, 5}));
  // This runs to 31.1 s, well past the 26.6 s at which a further batch would have appeared.
  fx.Seconds(30.0);
  EXPECT_EQ(Shown(), (Ints{3, 4, 5})) << "nobody more to show";
}

TEST_F(Route, AStationPlaysItsAnnouncement) {
  struct Case {
    int level;
    const char* tag;
    double at;
    const char* clip;
  } cases[] = {{3, "Pickup", 24.6, "station_2"}, {16, "Pick_2", 24.6, "station_14"},
               {20, "Drop_3", 12.3, "station_14"}, {14, "Drop_3", 12.3, "station_18"}};
  for (const Case& c : cases) {
    Prepare(c.level);
    Arrive(c.tag);
    // The source must be silent 0.2 s before the given time and playing at it. The clips last just
    // 0.2 s, so the start is pinned to that short window, and a sound begun too early fails the
    // first check.
    fx.Seconds(c.at - 0.2);
    EXPECT_FALSE(route->thanxSound->isPlaying()) << c.level << c.tag;
    fx.Seconds(0.2);
    EXPECT_TRUE(route->thanxSound->isPlaying()) << c.level << c.tag;
    EXPECT_EQ(route->thanxSound->clip->name(), c.clip) << c.level << c.tag;
  }
}

TEST_F(Route, PickupHoldsTheBusThenResumesTheMusic) {
  Prepare(4);
  route->gameplaySound->Play();
  Arrive("Pickup");
  // No frame has run since Arrive, so the hold, the seat volumes, the sounds and the camera change
  // must all happen inside the trigger call. A bus held a frame later could roll on.
  EXPECT_TRUE(body->isKinematic()) << "held in the dispatch's own call";
  EXPECT_TRUE(SeatVolumesShown());
  EXPECT_FALSE(route->gameplaySound->isPlaying());
  EXPECT_TRUE(route->doorOpenSound->isPlaying());
  EXPECT_FALSE(route->mainCamera->activeSelf());
  EXPECT_EQ(route->otherCamera->transform().position(), Vec3(5, 2, 0)) << "spot 1";
  // The order matters as well as the times: the bus is released at 21.5 s, the music returns 5 s
  // later, and the seat volumes go off 2 s after that, when boarding has had time to finish.
  const Span span = Watch(30.0);
  EXPECT_NEAR(span.heldUntil, 21.5, 0.05);
  EXPECT_NEAR(span.seatsOffAt, 28.5, 0.03);
  EXPECT_NEAR(span.musicBackAt, 26.5, 0.03);
}

// A drop is shorter than a pickup, with release at 9.2 s, but the music again comes back 5 s after
// the release.
TEST_F(Route, DropHoldsTheBusUntilItsDoorsClose) {
  Prepare(4);
  Arrive("Drop");
  const Span span = Watch(15.0);
  EXPECT_NEAR(span.heldUntil, 9.2, 0.05);
  EXPECT_NEAR(span.musicBackAt, 14.2, 0.03);
}

TEST_F(Route, WithTheMusicOffItStaysOff) {
  // Set after the fixture's constructor, which turns sound on, and before the level is prepared.
  PassengersController::sound = false;
  Prepare(10);
  for (const char* tag : {"Pickup", "Drop"}) {
    Arrive(tag);
    // Thirty seconds cover both stations' usual return of the music, 26.5 s for a pickup and 14.2
    // s for a drop, so -1 means it was not heard in that time.
    EXPECT_EQ(Watch(30.0).musicBackAt, -1) << tag;
  }
}

TEST_F(Route, DoorsAndBodyFollowTheDoorLoop) {
  Prepare(1);
  Arrive("Pickup");
  // The flags work in pairs, so both are checked: a door with open and close set together would
  // have no clear state. The same is tested again at 21.55 s, just after the bus is released.
  fx.Seconds(0.55);
  for (std::size_t d = 0; d < 2; ++d) {
    EXPECT_TRUE(route->doors[d]->GetBool("DoorOpen"));
    EXPECT_FALSE(route->doors[d]->GetBool("DoorClose"));
    EXPECT_TRUE(route->bus[d]->GetBool("Down"));
    EXPECT_FALSE(route->bus[d]->GetBool("Up"));
  }
  fx.Seconds(21.0);
  for (std::size_t d = 0; d < 2; ++d) {
    EXPECT_TRUE(route->doors[d]->GetBool("DoorClose"));
    EXPECT_FALSE(route->doors[d]->GetBool("DoorOpen"));
    EXPECT_TRUE(route->bus[d]->GetBool("Up"));
  }
}

TEST_F(Route, WalkingOutStartsAtTheSeatAndWalksBack) {
  Prepare(4);
  // With all nine hidden, whoever shows up afterwards was brought back by this stop: the second
  // batch, walkers 2 and 3.
  for (GameObject* w : walkers) w->SetActive(false);  // all seated
  Arrive("Drop_2");
  fx.Seconds(0.75);
  EXPECT_EQ(Shown(), (Ints{2, 3}));
  for (std::size_t i : {2u, 3u}) {
    const Animator& a = *route->passengerAnimators[i];
    EXPECT_FALSE(a.GetBool("Walk"));
    EXPECT_TRUE(a.GetBool("SittingExit") && a.GetBool("WalkBack"));
    const PathFollower& f = *walkers[i]->GetComponent<PathFollower>();
    EXPECT_TRUE(f.reversed && !f.approachPath && f.isMoving());
    // The path ends at z = 2 and is walked in reverse, so z is 2 minus the distance covered. Using
    // the walker's own distance keeps the check independent of when it set off.
    EXPECT_NEAR(f.position().z, 2.f - f.distanceTravelled(), 1e-3f) << "from the last waypoint";
  }
}

TEST_F(Route, FinalDropKeepsTheMusicUntilCompletionStopsIt) {
  Prepare(1);
  route->gameplaySound->Play();
  Arrive("FinalDrop");
  EXPECT_TRUE(route->gameplaySound->isPlaying());
  // The checks at 5.65 s and 5.75 s enclose the moment of completion, which stops the music, turns
  // on the orbit camera and marks the level completed.
  fx.Seconds(5.65);
  EXPECT_TRUE(route->gameplaySound->isPlaying());
  fx.Seconds(0.1);
  EXPECT_FALSE(route->gameplaySound->isPlaying());
  EXPECT_TRUE(route->orbitCamera);
  EXPECT_EQ(Timer::GameOverChecker, Timer::kLevelCompleted);
  EXPECT_TRUE(body->isKinematic()) << "held for good";
  // An ordinary drop would have released the bus by 9.2 s. Here it is still held at 15.75 s.
  fx.Seconds(10.0);
  EXPECT_TRUE(body->isKinematic());
}

TEST_F(Route, CompletionShowsThePanelThreeSecondsOnAndHaltsWhilePaused) {
  Prepare(1);
  Arrive("Final");
  EXPECT_TRUE(Timer::stop);
  EXPECT_EQ(route->thanxSound->clip->name(), "thanks");
  fx.Seconds(1.0);
  // fx.Seconds keeps running frames at time scale 0, but the sequence must not advance. If it
  // followed real time, these 5 s would carry it past the three-second mark.
  Time::SetTimeScale(0.f);
  fx.Seconds(5.0);
  EXPECT_FALSE(route->completePanel->activeSelf()) << "paused";
  Time::SetTimeScale(1.f);
  // Scaled time reaches 2.95 s here and 3.05 s after the next step, so the panel must open between
  // them.
  fx.Seconds(1.95);
  EXPECT_FALSE(route->completePanel->activeSelf());
  fx.Seconds(0.1);
  EXPECT_TRUE(route->completePanel->activeSelf());
  EXPECT_FALSE(route->gameplayPanel->activeSelf());
  fx.Seconds(0.5);
  EXPECT_EQ(AudioListener::volume(), 0.f);
  // The count starts from zero because the fixture resets the ad service, so 1 means a single
  // request for this completion.
  EXPECT_EQ(AdMediation::Get().rewardedVideoRequests(), 1) << "the last step asks for a rewarded video";
}

TEST_F(Route, PauseHaltsTheStationAndTheWalkers) {
  Prepare(1);
  Arrive("Pickup");
  fx.Seconds(2.0);
  const Vec3 walkerAt = walkers[0]->transform().position();
  Time::SetTimeScale(0.f);
  // This pause is longer than the whole hold of 21.5 s, so a station that ignored the time scale
  // would have let the bus go.
  fx.Seconds(30.0);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_EQ(walkers[0]->transform().position(), walkerAt);
  Time::SetTimeScale(1.f);
  // Scaled time is now 22 s, 2 before the pause and 20 after it, which is just beyond the release.
  fx.Seconds(20.0);
  EXPECT_FALSE(body->isKinematic());
}

TEST_F(Route, TwoStationsRunSideBySideAndEachActsOnce) {
  Prepare(4);
  GameObject& first = Arrive("Pickup");
  EXPECT_FALSE(first.activeSelf()) << "a station acts once";
  // The bus was released at 21.5 s, so a second station can be reached while the first still has
  // steps to run.
  fx.Seconds(23.0);  // the tail of the first: announcement, music, seat volumes
  Arrive("Drop");
  fx.Seconds(5.5);   // 28.5 s into the first: its seat volumes go off
  EXPECT_FALSE(route->sittingCubes[0]->activeSelf());
  // The drop is 5.5 s old and holds until 9.2 s. The first station's late steps must not release a
  // bus that another station holds.
  EXPECT_TRUE(body->isKinematic()) << "the drop holds the bus";
  // Brings the drop to 9.5 s, just past its release.
  fx.Seconds(4.0);
  EXPECT_FALSE(body->isKinematic());
}

// Tags match by exact case, so "pickup" is not "Pickup". A station that is still active was not
// used up, and after a second the bus is still free.
TEST_F(Route, OtherTagsDoNothing) {
  Prepare(5);
  for (const char* tag : {"Player", "Passenger_1", "pickup", "Traffic"}) {
    GameObject& station = Arrive(tag);
    EXPECT_TRUE(station.activeSelf()) << tag;
  }
  fx.Seconds(1.0);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_FALSE(route->final_5->activeSelf());
}

TEST_F(Route, TheFirstPickupOfLevelsFiveAndFifteenOpensTheirRouteObjects) {
  struct Case {
    int level;
    bool final5, drop5, barrier0, barrier1, final15, drop15;
  } cases[] = {{5, true, true, true, false, false, false},
               {15, false, false, false, true, true, true},
               {6, false, false, false, true, false, false}};
  for (const Case& c : cases) {
    Prepare(c.level);
    // The objects are checked straight after the call, with no frame between. On level 5 the two
    // barriers swap, and on the other levels they keep the states given by the scene.
    Arrive("Pickup");
    EXPECT_EQ(route->final_5->activeSelf(), c.final5) << c.level;
    EXPECT_EQ(route->drop_5->activeSelf(), c.drop5) << c.level;
    EXPECT_EQ(route->level_5_barriers[0]->activeSelf(), c.barrier0) << c.level;
    EXPECT_EQ(route->level_5_barriers[1]->activeSelf(), c.barrier1) << c.level;
    EXPECT_EQ(route->final_15->activeSelf(), c.final15) << c.level;
    EXPECT_EQ(route->drop_15->activeSelf(), c.drop15) << c.level;
  }
}

TEST_F(Route, TheInteriorViewTakesTheOtherCamera) {
  Prepare(1);
  // Set after preparing, to show that a view changed in mid-game is picked up within one frame,
  // even with the orbit camera on.
  Tolv_Camera::useInteriorCamera = true;
  route->orbitCamera = true;
  fx.Frames(1);
  EXPECT_FALSE(route->mainCamera->activeSelf());
  EXPECT_TRUE(route->otherCamera->activeSelf());
  // The view is 2 m up and 4 m forward in the bus's space, and the bus stands at the origin, so
  // the world position is the same.
  EXPECT_EQ(route->otherCamera->transform().position(), Vec3(0, 2, 4));
  EXPECT_FALSE(route->mainCamera->GetComponent<Tolv_Camera>()->enabled());
}

// Completion unlocks the next level but never lowers the stored number: level 5 turns 5 into 6,
// while a stored 7 stays. Level 12 raises the other key, from 12 to 13.
TEST_F(Route, CompletionRaisesTheUnlockedLevelReadBackAfterARestart) {
  struct Case {
    int level;
    const char* key;
    int before, after;
  } cases[] = {{5, ProgressKeys::kUnlockedCity, 5, 6},
               {5, ProgressKeys::kUnlockedCity, 7, 7},
               {12, ProgressKeys::kUnlockedOffroad, 12, 13}};
  for (const Case& c : cases) {
    testing::TempDir dir;
    // The fixture opened preferences in memory, which could not show a restart. They are swapped
    // for a store on disk, and closing and reopening it after completion makes the value come from
    // the files.
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(dir.path()));
    Prefs::SetInt(ProgressKeys::kUnlockedCity, 1);
    Prefs::SetInt(ProgressKeys::kUnlockedOffroad, 11);
    // Written last so that the case's own value replaces the starting value just stored under the
    // same key.
    Prefs::SetInt(c.key, c.before);
    Prepare(c.level);
    Arrive("Final");
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(dir.path()));
    EXPECT_EQ(Prefs::GetInt(c.key), c.after) << c.level << " from " << c.before;
    // Closed before dir goes out of scope at the end of the loop body, so the store does not
    // outlive its directory.
    Prefs::Close();
  }
  // Puts back the kind of store the fixture opened, since its destructor closes preferences.
  Prefs::OpenInMemory();
}

}  // namespace
}  // namespace kb
