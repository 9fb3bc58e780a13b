#pragma once
// A test whose assets come from a fresh, empty folder it writes into; the shipped assets are
// the root again afterwards, and nothing loaded from the folder stays in the cache.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "kb_testing/TempDir.h"
#include "platform/core/Resources.h"

namespace kb::testing {

class TempAssetRoot : public ::testing::Test {
 protected:
  void SetUp() override { Resources::SetRoot(dir.path()); }
  void TearDown() override {
    Resources::ClearCache();
    Resources::SetRoot(std::filesystem::path(std::getenv("KERBSIDE_ASSETS")));
  }
  // Writes a file under the root, making its folders.
  void Write(const std::string& relative, const std::string& bytes) {
    const std::filesystem::path file = dir.path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

  TempDir dir;
};

}  // namespace kb::testing
