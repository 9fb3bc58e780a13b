#include <gtest/gtest.h>

#include "platform/core/Log.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  kb::Log::SetConsole(false);
  return RUN_ALL_TESTS();
}
