/*
 * Checks that a log capture keeps information and error lines together in the order written, while
 * its error list holds only the errors, already formatted.
 */
#include <gtest/gtest.h>

#include "kb_testing/LogCheck.h"
#include "platform/core/Log.h"

TEST(Log, CaptureKeepsOrderAndSeparatesErrors) {
  kb::testing::ExpectErrors({"gear 9 out of range"});
  kb::Log::Capture capture;
  kb::Log::Info("engine started");
  kb::Log::Error("gear {} out of range", 9);
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"engine started", "gear 9 out of range"}));
  EXPECT_EQ(capture.errors(), (std::vector<std::string>{"gear 9 out of range"}));
  EXPECT_TRUE(capture.Contains("out of range"));
}
