/*
 * Breaks copies of the level files one way at a time and checks that validate::CheckLevel names
 * the fault in the exact words expected. Each test parses a JSON file, changes an entry in memory,
 * writes it to the temporary folder and only then runs the validator, which reads through the
 * Resources root set in SetUp. Level n is entry n - 1 in the files' arrays. Tests that also
 * provoke logged errors announce them first with ExpectErrors.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "LevelValidator.h"
#include "kb_testing/LogCheck.h"
#include "kb_testing/TempDir.h"
#include "platform/core/Resources.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

// The shipped assets with a level file of the test's own: every folder but levels/ linked,
// levels/ copied so a test can break it.
class BrokenLevels : public ::testing::Test {
 protected:
  testing::TempDir dir;
  fs::path shipped{std::getenv("KERBSIDE_ASSETS")};

  void SetUp() override {
    // Only levels/ is ever written to, so the other folders can be links. A link for levels/ would
    // send a test's changes into the shipped files.
    for (const auto& entry : fs::directory_iterator(shipped))
      if (entry.path().filename() != "levels") fs::create_directory_symlink(entry.path(), dir.path() / entry.path().filename());
    fs::copy(shipped / "levels", dir.path() / "levels", fs::copy_options::recursive);
    Resources::SetRoot(dir.path());
  }
  // The root is global and the temporary folder goes away with the fixture, so later tests need
  // the shipped one back.
  void TearDown() override { Resources::SetRoot(shipped); }

  nlohmann::json Stations() { return nlohmann::json::parse(std::ifstream(dir.path() / "levels/Stations.json")); }
  // The stream is a temporary that closes at the end of the statement, so the whole file is on
  // disk before the validator opens it.
  void Save(const nlohmann::json& stations) { std::ofstream(dir.path() / "levels/Stations.json") << stations.dump(); }
  // Looks for one complete line and ignores the other faults, for tests in which a single change
  // has several consequences.
  static bool Has(const std::vector<std::string>& faults, const std::string& line) {
    return std::find(faults.begin(), faults.end(), line) != faults.end();
  }
};

TEST_F(BrokenLevels, TheShippedLevelFourIsSound) { EXPECT_EQ(validate::CheckLevel(4), std::vector<std::string>{}); }

TEST_F(BrokenLevels, AMissingStationIsNamed) {
  // Its walkers go unboarded too, which the route says and the validator counts.
  testing::ExpectErrors({"seats 2 walkers at its stations but its route carries 4"});
  auto stations = Stations();
  // A reference into the parsed document, so erasing from it changes what Save writes.
  auto& level4 = stations["levels"][3]["stations"];
  level4.erase(std::remove_if(level4.begin(), level4.end(), [](const auto& s) { return s["tag"] == "Pick_2"; }),
               level4.end());
  Save(stations);
  const auto faults = validate::CheckLevel(4);
  EXPECT_TRUE(Has(faults, "level 4: station \"Pick_2\" is missing (its batch table boards walkers there)"));
  EXPECT_TRUE(Has(faults, "level 4: walker \"Passenger_3\" is missing"));
}

TEST_F(BrokenLevels, AMisnamedWalkerIsNamed) {
  // The same misspelling is also logged as an error when the level is built, apart from the fault
  // that the validator returns.
  testing::ExpectErrors({"is named 'Model_boy', which is no character of the seating table"});
  auto stations = Stations();
  stations["levels"][1]["walkers"][1] = "Model_boy";  // one letter's case off
  Save(stations);
  // Compares the whole list, so an extra fault fails the test as surely as a missing one.
  EXPECT_EQ(validate::CheckLevel(2),
            std::vector<std::string>{"level 2: walker \"Passenger_2\" is named \"Model_boy\", which is not in the character table"});
}

TEST_F(BrokenLevels, AStationNoRoadLeadsToIsNamed) {
  auto stations = Stations();
  // Into the middle of the canal, between two bridges.
  stations["levels"][3]["stations"][1]["position"] = {152.0, 0.0, -100.0};
  Save(stations);
  const auto faults = validate::CheckLevel(4);
  EXPECT_EQ(faults, std::vector<std::string>{"level 4: station \"Pick_2\" at (155.0, -100.0) cannot be reached on the "
                                             "navigation mesh from the start"});
}

TEST_F(BrokenLevels, AStartOffTheRoadAndAMapWithoutTrafficAreNamed) {
  // Reads the shipped file and writes the changed version into the copy. Both changes have to be
  // saved before the one check below, which is expected to report the two faults together.
  auto traffic = nlohmann::json::parse(std::ifstream(shipped / "levels/Traffic.json"));
  // With the city's paths and vehicles both emptied, the level is built without a PathManager,
  // hence the count of 0 in the fault.
  traffic["maps"]["city"]["paths"] = nlohmann::json::array();
  traffic["maps"]["city"]["vehicles"] = nlohmann::json::array();
  std::ofstream(dir.path() / "levels/Traffic.json") << traffic.dump();
  auto starts = nlohmann::json::parse(std::ifstream(shipped / "levels/LevelStarts.json"));
  starts["starts"][0]["position"] = {-100.0, 0.0, -100.0};  // inside a block of buildings
  std::ofstream(dir.path() / "levels/LevelStarts.json") << starts.dump();
  const auto faults = validate::CheckLevel(1);
  EXPECT_TRUE(Has(faults, "level 1: needs one \"PathManager\", has 0"));
  EXPECT_TRUE(Has(faults, "level 1: the start pose (-100, -100) is not on open road"));
}

}  // namespace
}  // namespace kb
