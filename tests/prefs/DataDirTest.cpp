/*
 * Checks the two halves of finding the data directory: choosing a path from plain strings, without
 * touching the disk, and then creating it or reporting why that failed.
 */
#include "kb_testing/LogCheck.h"
#include "platform/prefs/DataDir.h"

#include <gtest/gtest.h>

#include <fstream>

#include "kb_testing/TempDir.h"
#include "platform/core/Log.h"

namespace {

using kb::testing::TempDir;

// An explicit directory is taken as given, even a relative one, while a relative XDG path is
// skipped in favour of home. With all three empty there is no answer.
TEST(DataDir, ChoosesFlagThenXdgThenHome) {
  const struct {
    const char* explicitDir;
    const char* xdg;
    const char* home;
    std::optional<std::filesystem::path> expected;
  } cases[] = {
      {"saves", "/xdg", "/home/p", "saves"},
      {"", "/xdg", "/home/p", "/xdg/kerbside"},
      {"", "", "/home/p", "/home/p/.local/share/kerbside"},
      {"", "relative/xdg", "/home/p", "/home/p/.local/share/kerbside"},
      {"", "", "", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kb::ChooseDataDir(c.explicitDir, c.xdg, c.home), c.expected)
        << c.explicitDir << " | " << c.xdg << " | " << c.home;
}

TEST(DataDir, CreatesTheDirectoryOrSaysWhyNot) {
  kb::testing::ExpectErrors({"data dir: cannot create"});
  TempDir temp;
  const auto nested = temp.path() / "a" / "b";
  EXPECT_EQ(kb::ResolveDataDir(nested.string()), nested);
  EXPECT_TRUE(std::filesystem::is_directory(nested));

  // Capturing starts after the successful call, so the one error counted below belongs to the path
  // occupied by a regular file.
  kb::Log::Capture capture;
  const auto file = temp.path() / "file";
  std::ofstream(file) << "x";
  EXPECT_EQ(kb::ResolveDataDir(file.string()), std::nullopt);
  ASSERT_EQ(capture.errors().size(), 1u);
  EXPECT_NE(capture.errors()[0].find(file.string()), std::string::npos);
}

}  // namespace
