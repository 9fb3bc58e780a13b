// The saved progress when the store holds odd values, is read-only, was analysed by SQLite,
// cannot be used at all, or is opened by several copies of the game at once.
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game_flow/ProgressKeys.h"
#include "kb_testing/LogCheck.h"
#include "kb_testing/FlowFixture.h"
#include "kb_testing/TempDir.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

extern char** environ;

namespace kb {
namespace {

using testing::TempDir;

// Runs `sql` on the store file behind the game's back, as another tool would.
void Edit(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

struct SavedProgress : testing::FlowFixture {
  TempDir dir;
  std::filesystem::path file() const { return dir.path() / "prefs.sqlite"; }
};

TEST_F(SavedProgress, AValueOfTheWrongKindIsKeptWhenExactElseRecoveredLikeAMissingKey) {
  kb::testing::ExpectErrors({"not its kind of value", "is damaged"});
  struct Case {
    const char* stored;  // SQL for the value column of "UnLockedLevelsCity" (kind int)
    int city;            // after the menu starts
    const char* line;    // expected in the one error logged
  } cases[] = {
      {"'abc'", 1, "\"UnLockedLevelsCity\" held the text 'abc', not its kind of value; dropped the entry"},
      {"NULL", 1, "held NULL"},
      {"x'00ff'", 1, "held a blob"},
      {"4.5", 1, "held the real 4.5"},
      {"5.0", 5, "kept it converted"},
      {"'7'", 7, "kept it converted"},
      {"0", 1, "saved progress \"UnLockedLevelsCity\" is damaged (0); it is set back to 1"},
      {"-3", 1, "is damaged (-3)"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Prefs::Open(dir.path()));
    Prefs::SetInt(ProgressKeys::kUnlockedCity, 4);
    Prefs::SetInt(ProgressKeys::kUnlockedOffroad, 13);
    Prefs::Close();
    Edit(file(), std::string("UPDATE prefs SET value = ") + c.stored + " WHERE key = 'UnLockedLevelsCity'");
    ASSERT_TRUE(Prefs::Open(dir.path()));
    Log::Capture log;
    LoadMenu();
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kUnlockedCity), c.city) << c.stored;
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kUnlockedOffroad), 13) << c.stored;  // the rest is kept
    ASSERT_EQ(log.errors().size(), 1u) << c.stored;
    EXPECT_NE(log.errors()[0].find(c.line), std::string::npos) << log.errors()[0];
    Prefs::Close();
  }
}

TEST_F(SavedProgress, AWholeNumberSavedAsAnotherKindIsKept) {
  Prefs::SetFloat(ProgressKeys::kUnlockedCity, 6.f);
  Log::Capture log;
  LoadMenu();
  EXPECT_EQ(Prefs::GetInt(ProgressKeys::kUnlockedCity), 6);
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(SavedProgress, SqliteStatisticsAreNoDamage) {
  ASSERT_TRUE(Prefs::Open(dir.path()));
  Prefs::SetInt(ProgressKeys::kUnlockedCity, 6);
  Prefs::Close();
  Edit(file(), "ANALYZE; SELECT count(*) FROM sqlite_stat1");
  Log::Capture log;
  ASSERT_TRUE(Prefs::Open(dir.path()));
  EXPECT_EQ(Prefs::GetInt(ProgressKeys::kUnlockedCity), 6);
  EXPECT_TRUE(log.errors().empty()) << log.errors()[0];
}

TEST_F(SavedProgress, AReadOnlyStoreIsPlayedFromMemoryWithOneWarning) {
  if (geteuid() == 0) GTEST_SKIP() << "file modes do not stop root from writing";
  ASSERT_TRUE(Prefs::Open(dir.path()));
  Prefs::SetInt(ProgressKeys::kUnlockedCity, 6);
  Prefs::Close();
  chmod(file().c_str(), 0444);
  chmod(dir.path().c_str(), 0555);
  Log::Capture log;
  ASSERT_TRUE(Prefs::Open(dir.path()));
  EXPECT_EQ(Prefs::GetInt(ProgressKeys::kUnlockedCity), 6);
  Prefs::SetInt(ProgressKeys::kUnlockedCity, 7);  // this run sees it, nothing is saved
  EXPECT_EQ(Prefs::GetInt(ProgressKeys::kUnlockedCity), 7);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("is read-only"), std::string::npos) << log.errors()[0];
  EXPECT_NE(Prefs::NotSavedReason().find("is read-only"), std::string::npos);
  chmod(dir.path().c_str(), 0755);
}

TEST_F(SavedProgress, AStoreThatCannotBeUsedIsSaidOnScreen) {
  kb::testing::ExpectErrors({"values are kept in memory"});
  const struct {
    std::function<void()> open;
    std::string reason;  // "" when progress is saved
  } cases[] = {
      {[this] { Prefs::Open(dir.path()); }, ""},
      {[] { Prefs::OpenInMemory("no data directory could be used"); }, "no data directory could be used"},
      {[this] {
         std::ofstream(dir.path() / "taken");
         Prefs::Open(dir.path() / "taken");  // a file where the folder should be
       },
       "cannot use"},
  };
  for (const auto& c : cases) {
    c.open();
    LoadMenu();
    const GameObject* notice = fx.scene().Find("SavingNotice");
    if (c.reason.empty()) {
      EXPECT_EQ(notice, nullptr);
      EXPECT_EQ(Prefs::NotSavedReason(), "");
      continue;
    }
    ASSERT_NE(notice, nullptr) << c.reason;
    const std::string text = notice->transform().GetChild(0).gameObject().GetComponent<Text>()->text;
    EXPECT_EQ(text.rfind("progress will not be saved: " + c.reason, 0), 0u) << text;
  }
}

// Starts the store probe on `dataDir`; it opens the store once `go` exists.
pid_t StartProbe(const std::filesystem::path& dataDir, const std::filesystem::path& go, int value) {
  std::vector<std::string> args = {KB_PREFS_PROBE, dataDir.string(), "set-when", ProgressKeys::kUnlockedCity,
                                   std::to_string(value), go.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  EXPECT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
  return pid;
}

TEST(StoreStartUp, ThreeCopiesStartedTogetherOnANewDataDirAllUseTheFile) {
  for (int round = 0; round < 5; ++round) {
    TempDir parent;
    const auto dataDir = parent.path() / "kerbside";  // not made yet: the copies race to make it
    const auto go = parent.path() / "go";
    std::vector<pid_t> copies;
    for (int i = 1; i <= 3; ++i) copies.push_back(StartProbe(dataDir, go, i));
    usleep(100000);
    std::ofstream(go).put('x');
    for (pid_t pid : copies) {
      int status = 0;
      waitpid(pid, &status, 0);
      // 0: the probe wrote through the file store; 3 or 4: it fell back to memory.
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round << " status " << status;
    }
    Log::Capture log;
    ASSERT_TRUE(Prefs::Open(dataDir));
    const int last = Prefs::GetInt(ProgressKeys::kUnlockedCity);
    EXPECT_TRUE(last >= 1 && last <= 3) << last;
    EXPECT_TRUE(log.errors().empty());
    Prefs::Close();
  }
}

}  // namespace
}  // namespace kb
