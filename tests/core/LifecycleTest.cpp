/*
 * Pins down the order in which the engine calls component methods, from waking through frame calls
 * to destruction and scene change, and what it does when one of them throws. Components write
 * their calls into one global journal; a test builds a scene through the fixture, runs a number of
 * frames, then takes the journal and compares it with the expected sequence. Taking also empties
 * the journal, so each comparison covers only what happened since the last one. The tests begin
 * with a take of their own where they rely on the journal, because it outlives the fixtures.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "kb_testing/EngineFixture.h"
#include "kb_testing/LogCheck.h"
#include "platform/core/Faults.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace kb {
namespace {

// Records every lifecycle call as "name.Call" in one shared journal.
struct Journal {
  std::vector<std::string> calls;
  void Add(const std::string& who, const char* what) { calls.push_back(who + "." + what); }
  // Leaves an empty vector behind, so two takes in a row give the calls and then nothing.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
};
Journal journal;

class Probe : public Component {
 public:
  explicit Probe(std::string id) : id_(std::move(id)) {}
  void Awake() override { journal.Add(id_, "Awake"); }
  void OnEnable() override { journal.Add(id_, "OnEnable"); }
  void Start() override { journal.Add(id_, "Start"); }
  void FixedUpdate() override { journal.Add(id_, "FixedUpdate"); }
  void Update() override {
    journal.Add(id_, "Update");
    // The hook is cleared before it runs, so it fires in one Update only, and a hook that sets a
    // new one would not have it wiped afterwards.
    if (onUpdate) std::exchange(onUpdate, nullptr)(*this);
  }
  void LateUpdate() override { journal.Add(id_, "LateUpdate"); }
  void OnDisable() override { journal.Add(id_, "OnDisable"); }
  void OnDestroy() override { journal.Add(id_, "OnDestroy"); }
  std::function<void(Probe&)> onUpdate;

 private:
  std::string id_;
};

// Overrides nothing per frame, so it must never be listed for frame calls.
class Quiet : public Component {
 public:
  void Start() override { journal.Add("quiet", "Start"); }
};

TEST(Lifecycle, RecordedOrderOfASmallScene) {
  journal.Take();
  // 0.02 s frames and the default 0.02 s fixed step: one fixed step per frame.
  testing::EngineFixture fx(0.02f);
  Probe* a = nullptr;
  fx.Load([&](Scene& s) {
    a = &s.CreateGameObject("A").AddComponent<Probe>("a");
    s.CreateGameObject("B").AddComponent<Probe>("b");
    s.CreateGameObject("Q").AddComponent<Quiet>();
  });
  // Each object is woken and enabled before the next one wakes. Quiet is in the scene too but
  // records only its Start, so it leaves no entry yet.
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));

  // A component created during another's Update wakes at once and starts next frame.
  a->onUpdate = [](Probe& self) { self.scene().CreateGameObject("C").AddComponent<Probe>("c"); };
  fx.Frames(1);
  // Starts come before the fixed step, which comes before Update. The new object's Awake and
  // OnEnable fall between a.Update and b.Update because they run inside the creating call, while c
  // itself gets no Update or LateUpdate in this frame.
  EXPECT_EQ(journal.Take(),
            (std::vector<std::string>{"a.Start", "b.Start", "quiet.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update",
                                      "c.Awake", "c.OnEnable", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
  fx.Frames(1);
  // The new component starts at the head of its first full frame and then takes the last place in
  // each pass, since it was created last.
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"c.Start", "a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate",
                                                      "a.Update", "b.Update", "c.Update", "a.LateUpdate",
                                                      "b.LateUpdate", "c.LateUpdate"}));

  // Deactivating calls OnDisable and takes the object out of the frame calls.
  a->gameObject().SetActive(false);
  fx.Frames(1);
  // OnDisable leads the list because SetActive calls it directly, before the frame begins.
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"a.OnDisable", "b.FixedUpdate", "c.FixedUpdate", "b.Update",
                                                      "c.Update", "b.LateUpdate", "c.LateUpdate"}));
  a->gameObject().SetActive(true);
  // Taken without running a frame: enabling happens inside SetActive, and neither Awake nor Start
  // is repeated.
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"a.OnEnable"}));

  // Destroy waits for the end of the frame.
  Destroy(a->gameObject());
  EXPECT_TRUE(journal.Take().empty());
  fx.Frames(1);
  auto calls = journal.Take();
  // Guards the iterator arithmetic below, which needs at least two entries.
  ASSERT_GE(calls.size(), 2u);
  // Only the tail is compared, because a destroyed object is still alive during the frame and
  // other calls are recorded ahead of these two.
  EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
            (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

// On the parent: what it can still reach of its child while it is being destroyed itself.
class Witness : public Component {
 public:
  Ref<GameObject> child;
  void OnDestroy() override {
    // Add joins its two arguments with a dot, so a dead reference is written as "no child
    // handle.seen".
    journal.Add(child ? "child handle" : "no child handle", "seen");
    journal.Add(scene().Find("Child") ? "child found" : "no child found", "seen");
  }
};

// Destroying a parent takes its whole tree with it, deepest object first. By the time the parent's
// own OnDestroy runs, its child must be gone both for references and for searches by name, even
// though all of it happens at the end of one frame.
TEST(Lifecycle, ADestroyedTreeGoesChildrenFirstAndAtOnceForEveryoneElse) {
  journal.Take();
  testing::EngineFixture fx(0.02f);
  GameObject* parent = nullptr;
  fx.Load([&](Scene& s) {
    parent = &s.CreateGameObject("Parent");
    parent->AddComponent<Probe>("p");
    GameObject& child = s.CreateGameObject("Child", &parent->transform());
    child.AddComponent<Probe>("c");
    s.CreateGameObject("Grandchild", &child.transform()).AddComponent<Probe>("g");
    s.CreateGameObject("Sibling").AddComponent<Probe>("s");
    // Added after the Probe on the same object, so its two entries follow p.OnDestroy.
    parent->AddComponent<Witness>().child = child;
  });
  fx.Frames(1);
  const std::size_t before = fx.scene().objects().size();
  Ref<GameObject> grandchild = fx.scene().Find("Grandchild");
  journal.Take();
  Destroy(*parent);
  fx.Frames(1);
  const auto calls = journal.Take();
  // Eight entries make up the teardown: a disable and a destroy for each of g, c and p, then the
  // two from Witness. The frame calls recorded before them are left out.
  const std::vector<std::string> destroyed(calls.end() - 8, calls.end());
  EXPECT_EQ(destroyed, (std::vector<std::string>{"g.OnDisable", "g.OnDestroy", "c.OnDisable", "c.OnDestroy",
                                                 "p.OnDisable", "p.OnDestroy", "no child handle.seen",
                                                 "no child found.seen"}));
  EXPECT_FALSE(grandchild);
  // Parent, Child and Grandchild leave the list; Sibling stays.
  EXPECT_EQ(fx.scene().objects().size(), before - 3);
  fx.Frames(1);
  // A further frame reaches the sibling alone, which shows that no destroyed component is still
  // listed for frame calls.
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"s.FixedUpdate", "s.Update", "s.LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
  journal.Take();
  testing::EngineFixture fx;
  GameObject* parent = nullptr;
  fx.Load([&](Scene& s) {
    parent = &s.CreateGameObject("Parent");
    // Switched off before the child exists, so the child is never active in the scene, although it
    // was not switched off itself.
    parent->SetActive(false);
    s.CreateGameObject("Child", &parent->transform()).AddComponent<Probe>("child");
  });
  fx.Frames(2);
  // Even Awake is held back while a parent is inactive, not just Start and the frame calls.
  EXPECT_TRUE(journal.Take().empty());
  parent->SetActive(true);
  fx.Frames(1);
  auto calls = journal.Take();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3),
            (std::vector<std::string>{"child.Awake", "child.OnEnable", "child.Start"}));
}

// Components waiting for their Start start in creation order, however they went live: one
// made long ago under an inactive object starts before a newer one, and one switched off
// before its Start starts when it is switched on again, once.
TEST(Lifecycle, PendingStartsRunInCreationOrderOnceLive) {
  journal.Take();
  testing::EngineFixture fx;
  GameObject* hidden = nullptr;
  Probe* later = nullptr;
  fx.Load([&](Scene& s) {
    hidden = &s.CreateGameObject("Hidden");
    hidden->SetActive(false);
    s.CreateGameObject("Old", &hidden->transform()).AddComponent<Probe>("old");
  });
  fx.Frames(1);
  later = &fx.engine.activeScene().CreateGameObject("New").AddComponent<Probe>("new");
  // Switched off after waking but before any frame has run, so its Start is still outstanding.
  later->SetEnabled(false);
  // The older component goes live here, before the newer one is switched on again below.
  hidden->SetActive(true);
  later->SetEnabled(true);
  // Drops the wake and enable entries, so that the starts stand first in the next journal.
  journal.Take();
  fx.Frames(1);
  const auto calls = journal.Take();
  const auto starts = std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.ends_with(".Start"); });
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 2), (std::vector<std::string>{"old.Start", "new.Start"}));
  // Counts over the whole frame: being switched off and on must not queue the newer component
  // twice.
  EXPECT_EQ(starts, 2);
}

// A probe that states it runs before, or after, everything of the default order.
template <int Order>
class OrderedProbe : public Probe {
 public:
  // Lower numbers run earlier: -100 comes before a plain Probe and 100 after it. Each value of
  // Order makes a separate component type.
  static constexpr int kUpdateOrder = Order;
  using Probe::Probe;
};

TEST(Lifecycle, ComponentsRunInTheirStatedUpdateOrderThenInCreationOrder) {
  journal.Take();
  testing::EngineFixture fx(0.02f);
  Probe* plain = nullptr;
  fx.Load([&](Scene& s) {
    s.CreateGameObject("wheel").AddComponent<OrderedProbe<100>>("wheel");
    plain = &s.CreateGameObject("car").AddComponent<Probe>("car");
    s.CreateGameObject("touch").AddComponent<OrderedProbe<-100>>("touch");
  });
  // One made during a pass joins in its place from its next frame on, and nobody runs twice.
  plain->onUpdate = [](Probe& p) { p.scene().CreateGameObject("late").AddComponent<OrderedProbe<-100>>("late"); };
  fx.Frames(2);
  std::vector<std::string> updates, fixed;
  for (const std::string& call : journal.Take()) {
    // The leading dot matters: "car.FixedUpdate" also ends in "Update", but not in ".Update".
    if (call.ends_with(".Update")) updates.push_back(call);
    if (call.ends_with(".FixedUpdate")) fixed.push_back(call);
  }
  // The first three entries are frame one and the last four are frame two. The late probe is made
  // during car's Update, so it misses frame one; in frame two it stands after touch, which has the
  // same order of -100 but was created earlier.
  EXPECT_EQ(updates, (std::vector<std::string>{"touch.Update", "car.Update", "wheel.Update",  //
                                               "touch.Update", "late.Update", "car.Update", "wheel.Update"}));
  // The stated order holds for the fixed step as well, although the objects were created as wheel,
  // car, touch.
  EXPECT_EQ(std::vector<std::string>(fixed.begin(), fixed.begin() + 3),
            (std::vector<std::string>{"touch.FixedUpdate", "car.FixedUpdate", "wheel.FixedUpdate"}));
}

class Faulty : public Component {
 public:
  // Never assigned, so using it in Update throws a ContentFault every frame.
  Ref<GameObject> missing;
  void Update() override { missing->SetActive(false); }
};

TEST(Lifecycle, AContentFaultIsLoggedOnceThenCountedAndTheNextComponentRuns) {
  journal.Take();
  testing::ExpectErrors({"content fault in Faulty.Update on 'Broken'"});
  // Declared outside the inner block so that it outlives the engine and still catches the summary
  // line written while the scene is torn down.
  Log::Capture log;
  {
    testing::EngineFixture fx;
    fx.Load([](Scene& s) {
      s.CreateGameObject("Broken").AddComponent<Faulty>();
      s.CreateGameObject("Fine").AddComponent<Probe>("fine");
    });
    fx.Frames(30);
    EXPECT_EQ(log.errors(),
              (std::vector<std::string>{"content fault in Faulty.Update on 'Broken': missing reference to a GameObject"}));
    // Thirty frames give thirty faults: the first is logged and the other 29 are only counted.
    EXPECT_EQ(RepeatedFaultCount(), 29u);
    auto calls = journal.Take();
    // The component after the faulty one gets its Update in all thirty frames, so a fault ends
    // only the call that threw it.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "fine.Update"), 30);
  }
  EXPECT_TRUE(log.Contains("missing reference to a GameObject (and 29 times more)")) << "counted when the scene goes";
  // Reporting the repeats also sets the counter back to zero.
  EXPECT_EQ(RepeatedFaultCount(), 0u);
}

class FaultyStart : public Probe {
 public:
  FaultyStart() : Probe("faulty") {}
  Ref<GameObject> marker;
  // Replaces Probe's Start, so the fault is thrown before anything is recorded; the other calls
  // still reach the journal under "faulty".
  void Start() override { marker->SetActive(false); }
};

TEST(Lifecycle, AComponentWhoseStartFaultsIsSwitchedOffOnce) {
  journal.Take();
  testing::ExpectErrors(
      {"content fault in FaultyStart.Start on 'Broken': missing reference to a GameObject; the component is switched off"});
  testing::EngineFixture fx;
  FaultyStart* broken = nullptr;
  fx.Load([&](Scene& s) { broken = &s.CreateGameObject("Broken").AddComponent<FaultyStart>(); });
  fx.Frames(5);
  EXPECT_FALSE(broken->enabled());
  auto calls = journal.Take();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "faulty.Update"), 0);
  // Switching off goes through the normal OnDisable, and five frames produce just one, so the
  // failed Start is not tried again.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "faulty.OnDisable"), 1);
}

#ifndef NDEBUG  // optimised builds log programmer errors and carry on
class BrokenRule : public Component {
 public:
  void Update() override { throw std::logic_error("wheel index past the axle"); }
};

TEST(LifecycleDeathTest, AProgrammerErrorStopsADebugBuild) {
  // In this style the death test runs in a freshly started copy of the test program instead of a
  // plain fork, which matters when threads are already running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The engine is built inside the statement, so it exists only in the child process that is
  // expected to die. The last argument is matched as a pattern against the child's error output.
  EXPECT_DEATH(
      {
        testing::EngineFixture fx;
        fx.Load([](Scene& s) { s.CreateGameObject("Rule").AddComponent<BrokenRule>(); });
        fx.Frames(1);
      },
      "programmer error in BrokenRule.Update on 'Rule': wheel index past the axle");
}
#endif

TEST(Lifecycle, DeferredLoadDestroysEveryOldObjectAndKeepsStatics) {
  static int survivor = 0;
  journal.Take();
  testing::EngineFixture fx;
  // A weak pointer watches the old object without keeping it alive, so its expiry proves that the
  // object was really released.
  std::weak_ptr<const void> oldObject;
  fx.engine.SetBuildList({{"First",
                           [&](Scene& s) {
                             auto& o = s.CreateGameObject("Old");
                             o.AddComponent<Probe>("old");
                             oldObject = o.lifetime();
                           }},
                          {"Second", [](Scene& s) { s.CreateGameObject("New").AddComponent<Probe>("new"); }}});
  // Loads at once, unlike SceneManager::LoadScene below, which leaves the old scene active until
  // the frame has ended.
  fx.engine.LoadSceneNow(0);
  fx.Frames(1);
  survivor = 7;
  SceneManager::LoadScene("Second");
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");  // not until the frame ends
  journal.Take();
  fx.Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
  EXPECT_TRUE(oldObject.expired());
  auto calls = journal.Take();
  const std::vector<std::string> tail(calls.end() - 4, calls.end());
  // The old scene is taken down completely before anything in the new one wakes.
  EXPECT_EQ(tail, (std::vector<std::string>{"old.OnDisable", "old.OnDestroy", "new.Awake", "new.OnEnable"}));
  EXPECT_EQ(survivor, 7);
  // An object that was given no tag is found under "Untagged", and the first one found belongs to
  // the new scene.
  EXPECT_EQ(SceneManager::GetActiveScene().FindWithTag("Untagged")->name(), "New");
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

// Reads its sibling in Awake: only right if the whole template was built before waking.
class NeedsSibling : public Component {
 public:
  bool sawSibling = false;
  Vec3 poseAtAwake{};
  void Awake() override {
    // Looks for the Probe on the Legs child, which the template adds only after this component;
    // waking during AddComponent would find nothing.
    sawSibling = GetComponentInChildren<Probe>() != nullptr;
    poseAtAwake = transform().position();
  }
};

TEST(Lifecycle, TemplateInstanceWakesWhenItsWholeTreeIsBuiltAndPosed) {
  journal.Take();
  testing::EngineFixture fx;
  fx.Load([](Scene& s) { s.CreateGameObject("Root"); });
  const Prefab walker{"Walker", [](Scene& s) -> GameObject& {
                        GameObject& root = s.CreateGameObject("Walker");
                        root.AddComponent<NeedsSibling>();
                        s.CreateGameObject("Legs", &root.transform()).AddComponent<Probe>("legs");
                        return root;
                      }};
  // The instance wakes inside this call, so the checks below need no frame.
  GameObject& w = Instantiate(walker, {1, 2, 3}, Euler(0, 90, 0));
  const auto& probe = *w.GetComponent<NeedsSibling>();
  EXPECT_TRUE(probe.sawSibling);
  EXPECT_EQ(probe.poseAtAwake, Vec3(1, 2, 3));
  // There is no legs.Start, because Start waits for a frame; NeedsSibling writes nothing to the
  // journal.
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"legs.Awake", "legs.OnEnable"}));
  EXPECT_THROW(Instantiate(Prefab{}), ContentFault);
}

}  // namespace
}  // namespace kb
