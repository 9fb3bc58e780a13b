/*
 * Exercises the key-value store through its static calls, with the values held in memory so that
 * no file is needed. The fixture opens a store before a test and closes it afterwards, because the
 * store belongs to the whole process and would otherwise carry keys into the next test. Values go
 * in through the typed setters and come back through getters that take a default. The last test
 * runs without the fixture, since it is about use with no store open.
 */
#include "kb_testing/LogCheck.h"
#include "platform/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Log.h"

namespace {

class PrefsTest : public testing::Test {
 protected:
  void SetUp() override { kb::Prefs::OpenInMemory(); }
  void TearDown() override { kb::Prefs::Close(); }
};

TEST_F(PrefsTest, ReadsBackEachKindAndDefaultsForOtherKinds) {
  kb::Prefs::SetInt("UnLockedLevelsCity", 4);
  kb::Prefs::SetFloat("volume", 0.25f);
  kb::Prefs::SetString("savedSceneBeforePromotion", "Gameplay");

  EXPECT_EQ(kb::Prefs::GetInt("UnLockedLevelsCity"), 4);
  EXPECT_EQ(kb::Prefs::GetFloat("volume"), 0.25f);
  EXPECT_EQ(kb::Prefs::GetString("savedSceneBeforePromotion"), "Gameplay");

  // A key read as another kind gives the caller's default, like an absent key.
  EXPECT_EQ(kb::Prefs::GetFloat("UnLockedLevelsCity", 7.5f), 7.5f);
  EXPECT_EQ(kb::Prefs::GetString("UnLockedLevelsCity", "none"), "none");
  EXPECT_EQ(kb::Prefs::GetInt("volume", -1), -1);
  EXPECT_EQ(kb::Prefs::GetInt("savedSceneBeforePromotion"), 0);
  EXPECT_EQ(kb::Prefs::GetInt("missing"), 0);
  EXPECT_EQ(kb::Prefs::GetFloat("missing"), 0.f);
  EXPECT_EQ(kb::Prefs::GetString("missing"), "");
  EXPECT_EQ(kb::Prefs::GetInt("missing", 11), 11);

  // Writing another kind replaces the value and its kind.
  kb::Prefs::SetString("UnLockedLevelsCity", "five");
  // The int 4 written first must be gone: finding it here would mean that two kinds were stored
  // side by side under one key.
  EXPECT_EQ(kb::Prefs::GetInt("UnLockedLevelsCity", -1), -1);
  EXPECT_EQ(kb::Prefs::GetString("UnLockedLevelsCity"), "five");
}

TEST_F(PrefsTest, KeepsValuesAndKeysExactly) {
  // The length is given because a plain literal would end at the zero byte, leaving one character
  // instead of five.
  const std::string binary("a\0b\xff\xfe", 5);
  const struct {
    std::string key;
    std::string value;
  } strings[] = {
      {"", "empty key"},
      {"it's \"quoted\"; DROP TABLE prefs; --", "quotes stay data"},
      {"Bus_YellowBodyColor", "AAAAgD8AAIA/AAAAAAAAgD8="},
      {"binary", binary},
      {"unicode ключ 鍵", "значение"},
  };
  for (const auto& s : strings) kb::Prefs::SetString(s.key, s.value);
  for (const auto& s : strings) EXPECT_EQ(kb::Prefs::GetString(s.key), s.value) << s.key;

  // The default 42 is not among the values, so one that was dropped cannot pass for one that was
  // kept.
  for (int value : {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    kb::Prefs::SetInt("int", value);
    EXPECT_EQ(kb::Prefs::GetInt("int", 42), value);
  }
  for (float value : {-0.f, 1e-38f, 3.4e38f, std::numeric_limits<float>::infinity()}) {
    kb::Prefs::SetFloat("float", value);
    EXPECT_EQ(kb::Prefs::GetFloat("float", 42.f), value);
  }
  // NaN equals nothing, itself included, so it needs isnan instead of the loop's comparison.
  kb::Prefs::SetFloat("float", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(std::isnan(kb::Prefs::GetFloat("float", 42.f)));
}

TEST_F(PrefsTest, HasKeyAndDeletion) {
  EXPECT_FALSE(kb::Prefs::HasKey("UnLockedLevelsOffroad"));
  kb::Prefs::SetInt("UnLockedLevelsOffroad", 11);
  kb::Prefs::SetInt("UnLockedLevelsCity", 1);
  EXPECT_TRUE(kb::Prefs::HasKey("UnLockedLevelsOffroad"));

  kb::Prefs::DeleteKey("UnLockedLevelsOffroad");
  kb::Prefs::DeleteKey("never written");
  EXPECT_FALSE(kb::Prefs::HasKey("UnLockedLevelsOffroad"));
  EXPECT_EQ(kb::Prefs::GetInt("UnLockedLevelsOffroad", 11), 11);
  EXPECT_TRUE(kb::Prefs::HasKey("UnLockedLevelsCity"));

  kb::Prefs::DeleteAll();
  EXPECT_FALSE(kb::Prefs::HasKey("UnLockedLevelsCity"));
}

TEST(PrefsUnopened, UseBeforeOpenKeepsValuesInMemoryAndSaysSo) {
  kb::testing::ExpectErrors({"prefs: used before a store was opened"});
  // Drops any store left open by an earlier test in the same process, so that SetInt really meets
  // a closed one.
  kb::Prefs::Close();
  kb::Log::Capture capture;
  kb::Prefs::SetInt("UnLockedLevelsCity", 2);
  EXPECT_EQ(kb::Prefs::GetInt("UnLockedLevelsCity"), 2);
  // Both the write and the read ran without an opened store, yet one error covers the two.
  EXPECT_EQ(capture.errors().size(), 1u);
  EXPECT_TRUE(kb::Prefs::FilePath().empty());
  kb::Prefs::Close();
}

}  // namespace
