// A damaged preference file never stops the game and never loses the player's progress: it is
// kept aside byte for byte, the error names both files, and a fresh store takes its place.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "kb_testing/LogCheck.h"
#include "kb_testing/TempDir.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

namespace {

using kb::testing::TempDir;

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Creates the file if it is missing. A failed ASSERT leaves only this helper, not the test that
// called it.
void Sql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

std::vector<fs::path> SetAside(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("prefs.sqlite.damaged-")) found.push_back(entry.path());
  return found;
}

// One way to spoil a store. make must leave its result at file with nothing holding it open; dir
// is there for the case that first writes a real store through Prefs.
struct Damage {
  const char* name;
  std::function<void(const fs::path& dir, const fs::path& file)> make;
};

const Damage kDamages[] = {
    {"random bytes",
     [](const fs::path&, const fs::path& file) {
       // The fixed seed gives the same bytes on every run.
       std::mt19937 random(7);
       std::string bytes(8192, '\0');
       for (char& b : bytes) b = static_cast<char>(random());
       WriteBytes(file, bytes);
     }},
    {"truncated store",
     [](const fs::path& dir, const fs::path& file) {
       ASSERT_TRUE(kb::Prefs::Open(dir));
       // 400 values of 200 characters make at least 80000 bytes, so the store spans many pages.
       // Cutting it in half keeps the SQLite header but loses pages it counts on, which is why
       // this case expects a malformed image and not "not a database".
       for (int i = 0; i < 400; ++i) kb::Prefs::SetString("key" + std::to_string(i), std::string(200, 'v'));
       kb::Prefs::Close();
       fs::resize_file(file, fs::file_size(file) / 2);
     }},
    {"another program's database",
     [](const fs::path&, const fs::path& file) { Sql(file, "CREATE TABLE scores(name, points)"); }},
    {"our file with another table layout",
     [](const fs::path&, const fs::path& file) {
       // Carries the same application id as the case below and version 1, so only the table's
       // layout is left to object to.
       Sql(file, "PRAGMA application_id=1262637126; PRAGMA user_version=1; CREATE TABLE prefs(key, value)");
     }},
    {"our file from a later version",
     [](const fs::path&, const fs::path& file) {
       // The table is the same as in the case above, yet the expected error names version 9: the
       // version has to be judged before the layout.
       Sql(file, "PRAGMA application_id=1262637126; PRAGMA user_version=9; CREATE TABLE prefs(key, value)");
     }},
};

TEST(PrefsDamage, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
  // One fragment for each entry of kDamages, in the same order; a new kind of damage with another
  // message needs its own here.
  kb::testing::ExpectErrors({"is damaged (file is not a database)", "is damaged (database disk image is malformed)", "is damaged (not a Kerbside preference file", "is damaged (unexpected tables", "is damaged (unknown preference file version 9)"});
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite";
    damage.make(dir.path(), file);
    // Must be read before Open, which moves the damaged file away and puts a new store at this
    // path.
    const std::string before = ReadBytes(file);

    kb::Log::Capture capture;
    ASSERT_TRUE(kb::Prefs::Open(dir.path()));
    // Getting the default back shows that the store starts empty; the 2 written next is what the
    // reopening below looks for.
    EXPECT_EQ(kb::Prefs::GetInt("UnLockedLevelsCity", 1), 1);
    kb::Prefs::SetInt("UnLockedLevelsCity", 2);
    kb::Prefs::Close();

    const auto aside = SetAside(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    // Compared inside EXPECT_TRUE so that a mismatch prints this message and not kilobytes of raw
    // bytes.
    EXPECT_TRUE(ReadBytes(aside[0]) == before) << "the file set aside differs from the damaged one";
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_NE(capture.errors()[0].find(file.string()), std::string::npos) << capture.errors()[0];
    EXPECT_NE(capture.errors()[0].find(aside[0].string()), std::string::npos) << capture.errors()[0];

    // The fresh store is a sound one: it reopens quietly with the value written.
    capture.Clear();
    ASSERT_TRUE(kb::Prefs::Open(dir.path()));
    EXPECT_EQ(kb::Prefs::GetInt("UnLockedLevelsCity"), 2);
    kb::Prefs::Close();
    EXPECT_TRUE(capture.errors().empty());
  }
}

// The two rounds run without a pause, so both files are normally set aside within one second. A
// name built from the time in seconds alone would be the same twice, and the second file could
// replace the first.
TEST(PrefsDamage, SecondDamageOnTheSameSecondKeepsBothFiles) {
  kb::testing::ExpectErrors({"is damaged (file is not a database)"});
  TempDir dir;
  const fs::path file = dir.path() / "prefs.sqlite";
  for (const char* bytes : {"first damaged file, long enough to be no database at all........",
                            "second damaged file, long enough to be no database either......."}) {
    WriteBytes(file, bytes);
    ASSERT_TRUE(kb::Prefs::Open(dir.path()));
    kb::Prefs::Close();
    // Removes the fresh store, so the next round finds only the copy already set aside.
    fs::remove(file);
  }
  EXPECT_EQ(SetAside(dir.path()).size(), 2u);
}

// A regular file stands where the directory should be, so no store can be created under it. Open
// returns false, but Set and Get still work for the rest of the run.
TEST(PrefsDamage, UnusableDirectoryFallsBackToMemory) {
  kb::testing::ExpectErrors({"values are kept in memory for this run"});
  TempDir dir;
  const fs::path notADir = dir.path() / "occupied";
  WriteBytes(notADir, "a file where the data dir should be");
  kb::Log::Capture capture;
  EXPECT_FALSE(kb::Prefs::Open(notADir));
  kb::Prefs::SetInt("UnLockedLevelsCity", 3);
  EXPECT_EQ(kb::Prefs::GetInt("UnLockedLevelsCity"), 3);
  kb::Prefs::Close();
  // One error covers the whole session: setting, reading and closing in memory add none.
  EXPECT_EQ(capture.errors().size(), 1u);
  EXPECT_EQ(ReadBytes(notADir), "a file where the data dir should be");
}

}  // namespace
