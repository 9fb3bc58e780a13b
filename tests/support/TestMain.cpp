/*
 * Runs the tests with console logging off and the log check installed.
 */
#include <gtest/gtest.h>

#include "kb_testing/LogCheck.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  kb::Log::SetConsole(false);
  kb::testing::InstallLogCheck();
  return RUN_ALL_TESTS();
}
