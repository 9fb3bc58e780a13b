#include "platform/core/ProcessClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace kb {
namespace {

// The clock reads the process's own start time: it must be found, lie between the start and
// now, and move on with the wall clock.
TEST(ProcessClockTest, CountsFromTheProcessStart) {
  const auto testStart = std::chrono::steady_clock::now();
  const double first = MillisecondsSinceProcessStart();
  ASSERT_GE(first, 0.0);
  ASSERT_LT(first, 24.0 * 3600.0 * 1000.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const double second = MillisecondsSinceProcessStart();
  const double slept = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - testStart).count();
  EXPECT_GE(second - first, 50.0 - 1.0);
  EXPECT_LE(second - first, slept + 1.0);
}

}  // namespace
}  // namespace kb
