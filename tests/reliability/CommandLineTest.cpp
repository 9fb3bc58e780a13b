// Values on the command line that the program could not honour are refused, naming the flag
// (the program then exits with status 2).
#include <gtest/gtest.h>

#include <fstream>

#include "Options.h"
#include "kb_testing/TempDir.h"

namespace kb::app {
namespace {

TEST(CommandLine, ValuesThatCannotBeHonouredAreRefusedNamingTheFlag) {
  testing::TempDir dir;
  // An existing folder, which serves both as a target of the wrong kind and as the parent of a
  // missing one.
  const std::string folder = dir.path().string();
  // 1e400 is beyond the range of a double, and 4294967297 is 2^32 + 1, which would turn into the
  // valid level 1 if it were cut to 32 bits before the check.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--max-seconds", "nan"}, "--max-seconds needs a number of seconds, not 'nan'"},
      {{"--max-seconds", "inf"}, "--max-seconds needs a number of seconds"},
      {{"--max-seconds", "1e400"}, "--max-seconds needs a number of seconds"},
      {{"--max-seconds", "-1"}, "--max-seconds needs a number of seconds"},
      {{"--max-seconds", "5s"}, "--max-seconds needs a number of seconds"},
      {{"--frames", "99999999999999999999"}, "--frames needs a whole number"},
      {{"--frames", "1e3"}, "--frames needs a whole number"},
      {{"--level", "4294967297"}, "--level needs a level number from 1 to 20"},
      {{"--data-dir", ""}, "--data-dir needs a directory, not an empty name"},
      {{"--screenshot", ""}, "--screenshot needs a file name"},
      {{"--screenshot", folder}, "--screenshot " + folder + " is a folder"},
      {{"--screenshot", folder + "/missing/shot.png"}, "the folder " + folder + "/missing does not exist"},
  };
  for (const auto& [args, expected] : cases) {
    const ParseResult r = ParseOptions(args);
    // Searching backwards from position 0 leaves the start as the sole place to match.
    EXPECT_EQ(r.error.rfind(args[0], 0), 0u) << r.error;  // the message starts with the flag
    EXPECT_NE(r.error.find(expected), std::string::npos) << args[0] << " " << args[1] << ": " << r.error;
  }
  // Values that can be honoured give no error, even together; shot.png need not exist, just its
  // folder.
  EXPECT_EQ(ParseOptions({"--max-seconds", "0.5", "--screenshot", folder + "/shot.png", "--data-dir", folder}).error,
            "");
}

}  // namespace
}  // namespace kb::app
