/*
 * Loads the vehicle settings and the ground materials, first from the shipped assets and then from
 * JSON written into a temporary asset root. Instance hands every caller the same cached object,
 * which is why the cache is cleared before a fresh read is wanted. A missing or malformed asset
 * yields the defaults and logs one error, and asking again does not log it twice.
 */
#include <gtest/gtest.h>


#include "kb_testing/LogCheck.h"
#include "kb_testing/TempAssetRoot.h"
#include "platform/core/Log.h"
#include "vehicle/Tolv_GroundMaterials.h"
#include "vehicle/Tolv_Settings.h"

namespace kb {
namespace {

using AssetDir = testing::TempAssetRoot;

TEST(ShippedVehicleAssets, LoadAndAreSharedByEveryReader) {
  // Without this, an object cached by an earlier test could be checked in place of the shipped
  // file.
  Resources::ClearCache();
  Ref<const Tolv_Settings> settings = Tolv_Settings::Instance();
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->verticalInput, "Vertical");
  EXPECT_FLOAT_EQ(settings->fixedTimeStep, 0.02f);
  // Equal addresses, not just equal values, are required: a value set through Authoring must reach
  // the readers of Instance.
  EXPECT_EQ(settings->skidmarksManager, "Tolv_Skidmarks");
  // One object for every vehicle, and the one tests and tools set values on.
  EXPECT_EQ(&Tolv_Settings::Instance().get(), &settings.get());
  EXPECT_EQ(&Tolv_Settings::Authoring(), &settings.get());

  Ref<Tolv_GroundMaterials> ground = Tolv_GroundMaterials::Instance();
  ASSERT_TRUE(ground);
  ASSERT_EQ(ground->frictions.size(), 5u);
  EXPECT_EQ(ground->frictions[0].groundMaterial, "Asphalt");
  EXPECT_EQ(&ground.get(), &Tolv_GroundMaterials::Instance().get());
}

TEST_F(AssetDir, EnumerationsReadByNameOrNumber) {
  Write("TolvAssets/Tolv_Settings.json", R"({"behaviorType": "Drift", "controllerType": 1, "units": "MPH"})");
  // LoadCopy returns a separate value, so this test does not go through the shared instance. Drift
  // is given by name, and the number 1 reads as Mobile.
  const auto s = Resources::LoadCopy<Tolv_Settings>(Tolv_Settings::kPath);
  EXPECT_EQ(s.behaviorType, BehaviorType::Drift);
  EXPECT_EQ(s.controllerType, ControllerType::Mobile);
  EXPECT_EQ(s.units, Units::MPH);
  EXPECT_EQ(s.uiType, UIType::UI);  // absent: the default
  EXPECT_EQ(s.handbrakeKB, KeyCode::Space);
}

TEST_F(AssetDir, MalformedAssetsAreRefusedWithTheFaultNamed) {
  // The errors provoked below are announced in advance, one fragment for each case.
  kb::testing::ExpectErrors({"unknown field 'behaviourType'", "'\"Rally\"' is not one of", "'6' is not one of", "is not a key name", "frictions is empty", "unknown field 'grip'", "terrainSplatMapIndex[1] is 1"});
  struct Case {
    const char* path;
    const char* json;
    const char* expected;
  } cases[] = {
      {"TolvAssets/Tolv_Settings.json", R"({"behaviourType": 1})", "unknown field 'behaviourType'"},
      {"TolvAssets/Tolv_Settings.json", R"({"behaviorType": "Rally"})", "'\"Rally\"' is not one of Simulator"},
      {"TolvAssets/Tolv_Settings.json", R"({"behaviorType": 6})", "is not one of"},
      {"TolvAssets/Tolv_Settings.json", R"({"handbrakeKB": "Spacebar"})", "handbrakeKB: '\"Spacebar\"' is not a key name"},
      {"TolvAssets/Tolv_GroundMaterials.json", R"({"frictions": []})", "frictions is empty"},
      {"TolvAssets/Tolv_GroundMaterials.json", R"({"frictions": [{"grip": 1}]})", "unknown field 'grip'"},
      {"TolvAssets/Tolv_GroundMaterials.json", R"({"frictions": [{}], "terrainSplatMapIndex": [0, 1]})",
       "terrainSplatMapIndex[1] is 1, but frictions has entries 0..0"},
  };
  for (const Case& c : cases) {
    // Several cases use the same path. Without clearing, the second would get the object cached
    // for the first, and its own JSON would never be read.
    Resources::ClearCache();
    Write(c.path, c.json);
    Log::Capture log;
    const bool ground = std::string(c.path).find("Ground") != std::string::npos;
    if (ground) {
      EXPECT_EQ(Tolv_GroundMaterials::Instance()->frictions.size(), 1u) << c.json;  // the defaults
      Tolv_GroundMaterials::Instance();
    } else {
      // Comparing with a default-constructed object keeps the check valid if the default behaviour
      // type changes.
      EXPECT_EQ(Tolv_Settings::Instance()->behaviorType, Tolv_Settings{}.behaviorType) << c.json;
      Tolv_Settings::Instance();
    }
    // This has to be an ASSERT, because the next line reads the first error.
    ASSERT_EQ(log.errors().size(), 1u) << c.json;  // the second request neither reads nor logs
    EXPECT_NE(log.errors()[0].find(c.expected), std::string::npos) << log.errors()[0];
  }
}

TEST_F(AssetDir, AMissingSettingsAssetGivesTheDefaults) {
  kb::testing::ExpectErrors({"asset 'TolvAssets/Tolv_Settings' not found"});
  Log::Capture log;
  // Nothing was written to the temporary root, so the asset is absent rather than malformed.
  Ref<const Tolv_Settings> settings = Tolv_Settings::Instance();
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->useAutomaticGear, Tolv_Settings{}.useAutomaticGear);
  EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
}  // namespace kb
