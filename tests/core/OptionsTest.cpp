/*
 * Checks command-line parsing in both directions: a full set of flags must fill the matching
 * options, and unusable input must give an error text that tells what is wrong.
 */
#include <gtest/gtest.h>

#include "Options.h"

namespace kb::app {
namespace {

TEST(Options, ParsesTheProgramsFlags) {
  const auto r = ParseOptions({"--headless", "--level", "12", "--frames", "400", "--max-seconds", "2.5", "--report",
                               "json", "--data-dir", "saves", "--screenshot", "out.png", "--autopilot",
                               "--touch"});
  // An empty error means success; stopping here keeps the field checks from running on a failed
  // parse.
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.level, 12);
  EXPECT_EQ(r.options.frames, 400);
  EXPECT_DOUBLE_EQ(*r.options.maxSeconds, 2.5);
  EXPECT_TRUE(r.options.reportJson);
  EXPECT_EQ(r.options.dataDir, "saves");
  EXPECT_EQ(r.options.screenshot, "out.png");
  EXPECT_TRUE(r.options.autopilot);
  EXPECT_TRUE(r.options.touch);
}

TEST(Options, RefusesWhatItCannotUseWithAMessage) {
  // The level cases sit just outside the range of 1 to 20. The value "1s" shows that a number with
  // trailing letters is refused as a whole, and the lone "--level" shows a flag whose value is
  // missing.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--level", "0"}, "--level needs a level number from 1 to 20"},
      {{"--level", "21"}, "--level needs a level number from 1 to 20"},
      {{"--level"}, "--level needs a level number"},
      {{"--frames", "-3"}, "--frames needs a whole number"},
      {{"--frames", "ten"}, "--frames needs a whole number"},
      {{"--max-seconds", "1s"}, "--max-seconds needs a number"},
      {{"--report", "xml"}, "--report knows only json"},
      {{"--fly"}, "unknown option '--fly'"},
  };
  for (const auto& [args, message] : cases) {
    const auto r = ParseOptions(args);
    EXPECT_NE(r.error.find(message), std::string::npos) << args[0] << ": " << r.error;
  }
}

}  // namespace
}  // namespace kb::app
