/*
 * Checks JSON assets read into plain structs, references that notice their object's destruction,
 * and event subscriptions bound to a handle. The asset tests write JSON into a temporary asset
 * root, load it by name without the extension, and compare the resulting fields or the text of the
 * fault. The reference and event tests end the life of one side and look at what the other side
 * then reports.
 */
#include <gtest/gtest.h>


#include "kb_testing/EngineFixture.h"
#include "kb_testing/TempAssetRoot.h"
#include "platform/core/Event.h"
#include "platform/core/Json.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"

namespace kb {

struct EngineBlock {
  float maxRPM = 7000.f;
  int gears = 6;
};
KB_JSON_READER(EngineBlock);
KB_JSON_FIELDS(EngineBlock, maxRPM, gears)

struct TestSettings {
  float fixedTimeStep = 0.02f;
  bool autoReverse = true;
  std::string name = "default";
  EngineBlock engine;
};
KB_JSON_READER(TestSettings);
KB_JSON_FIELDS(TestSettings, fixedTimeStep, autoReverse, name, engine)

namespace {

using ResourcesTest = testing::TempAssetRoot;

TEST_F(ResourcesTest, LoadsListedFieldsKeepsDefaultsAndShares) {
  Write("TolvAssets/Settings.json", R"({"fixedTimeStep": 0.01, "engine": {"gears": 5}})");
  auto a = Resources::Load<TestSettings>("TolvAssets/Settings");
  EXPECT_FLOAT_EQ(a->fixedTimeStep, 0.01f);
  EXPECT_EQ(a->engine.gears, 5);
  // The file gives the nested engine object only its gears, so maxRPM keeps its default: a partial
  // nested object does not clear the rest of its block.
  EXPECT_FLOAT_EQ(a->engine.maxRPM, 7000.f);
  EXPECT_TRUE(a->autoReverse);
  // TestSettings has no operator==, so this compares the two handles: a second load must give out
  // the same object.
  EXPECT_EQ(a, Resources::Load<TestSettings>("TolvAssets/Settings"));
}

TEST_F(ResourcesTest, BadAssetsFailWithAMessageNamingTheFault) {
  struct Case {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({"fixedTimestep": 0.01})", "TestSettings: unknown field 'fixedTimestep'"},
      {R"({"engine": {"gear": 5}})", "TestSettings.engine: EngineBlock: unknown field 'gear'"},
      {R"({"autoReverse": "yes"})", "TestSettings.autoReverse"},
      {R"({"fixedTimeStep": 0.01)", "is not valid JSON"},
  };
  for (const Case& c : cases) {
    Write("Bad.json", c.json);
    try {
      Resources::LoadCopy<TestSettings>("Bad");
      // ADD_FAILURE does not leave the test, so the remaining cases still run after one asset is
      // wrongly accepted.
      ADD_FAILURE() << c.json << " was accepted";
    } catch (const ContentFault& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(Resources::LoadCopy<TestSettings>("Missing"), ContentFault);
  EXPECT_THROW(Resources::LoadCopy<TestSettings>("../outside"), ContentFault);
}

TEST(Ref, TellsWhenItsObjectIsGone) {
  testing::EngineFixture fx;
  GameObject* bus = nullptr;
  fx.Load([&](Scene& s) { bus = &s.CreateGameObject("Bus"); });
  Ref<GameObject> ref(bus);
  Ref<GameObject> empty;
  EXPECT_TRUE(ref);
  EXPECT_EQ(&ref.get(), bus);
  EXPECT_THROW(empty.get(), ContentFault);
  Destroy(*bus);
  fx.Frames(1);
  // The reference turns false only after the frame in which the destruction is carried out.
  EXPECT_FALSE(ref);
  EXPECT_THROW(ref->name(), ContentFault);
}

TEST(Event, SubscriptionsEndWithTheirHandle) {
  Event<int*> spawned;
  int calls = 0;
  {
    auto sub = spawned.Subscribe([&](int* v) { calls += *v; });
    int v = 2;
    spawned.Invoke(&v);
    EXPECT_EQ(calls, 2);
  }
  int v = 5;
  spawned.Invoke(&v);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(spawned.listenerCount(), 0u);

  // A listener that removes itself while the event runs.
  Event<int*>::Subscription self;
  self = spawned.Subscribe([&](int*) {
    ++calls;
    self.Reset();
  });
  // The first call raises the count from 2 to 3 and drops the subscription from inside the
  // listener; the second finds no listener, so the count stays 3.
  spawned.Invoke(&v);
  spawned.Invoke(&v);
  EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace kb
