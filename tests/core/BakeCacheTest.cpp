/*
 * Writes byte blocks to an on-disk cache and reads them back by kind and key, including after the
 * files have been damaged or the directory made unusable. A failed read is a plain miss, so a
 * caller can always build its data again. The fixture points the cache at a directory of its own,
 * and Entry finds a file there so a test can alter it behind the cache's back.
 */
#include "platform/core/BakeCache.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>

#include "kb_testing/CacheDirOverride.h"
#include "kb_testing/LogCheck.h"

namespace kb {
namespace {

class BakeCacheTest : public ::testing::Test {
 protected:
  // Must match the cache's own file naming: the kind, a dash and the key as 16 hex digits.
  std::filesystem::path Entry(std::uint64_t key) const { return cache_.entries() / fmt::format("test-{:016x}.bin", key); }

  testing::CacheDirOverride cache_;
};

TEST(BakeCacheDir, FollowsTheXdgRules) {
  struct Case {
    const char* xdg;
    const char* home;
    std::optional<std::filesystem::path> expected;
  };
  // An absolute XDG path wins, a relative or empty one falls back to the home directory, and with
  // neither there is no cache directory.
  const Case cases[] = {
      {"/x/cache", "/home/p", std::filesystem::path("/x/cache/kerbside")},
      {"relative", "/home/p", std::filesystem::path("/home/p/.cache/kerbside")},
      {"", "/home/p", std::filesystem::path("/home/p/.cache/kerbside")},
      {"", "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(BakeCache::ChooseDir(c.xdg, c.home), c.expected) << c.xdg << " " << c.home;
}

TEST_F(BakeCacheTest, KeepsBytesUnderTheirKeyOnly) {
  // The 0 and 255 would show up any handling of the data as text.
  const std::vector<unsigned char> bytes{1, 2, 3, 0, 255};
  EXPECT_FALSE(BakeCache::Read("test", 7));
  BakeCache::Write("test", 7, bytes);
  EXPECT_EQ(BakeCache::Read("test", 7), bytes);
  EXPECT_FALSE(BakeCache::Read("test", 8));
  EXPECT_FALSE(BakeCache::Read("other", 7));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cache_.entries()), {}), 1)
      << "no temporary file is left behind";
}

TEST_F(BakeCacheTest, DamagedEntryIsLoggedAndReplacedByTheNextWrite) {
  const std::vector<unsigned char> bytes(100, 42);
  // The unary plus turns each lambda into a function pointer, which gives the list a single
  // element type.
  const auto damages = {
      +[](std::string& file) { file.resize(file.size() - 1); },     // cut short
      +[](std::string& file) { file[file.size() - 3] ^= 0x10; },    // a flipped bit in the payload
      +[](std::string& file) { file += "x"; },                      // trailing junk
      +[](std::string& file) { file[0] = 'Z'; },                    // not an entry at all
  };
  // Announced before the loop, since each damaged read logs this error.
  testing::ExpectErrors({"test-0000000000000009.bin is damaged"});
  for (auto damage : damages) {
    BakeCache::Write("test", 9, bytes);
    std::string file;
    {
      std::ifstream in(Entry(9), std::ios::binary);
      file.assign(std::istreambuf_iterator<char>(in), {});
    }
    damage(file);
    // The temporary stream closes at the end of this statement, so the damaged bytes are on file
    // before the read.
    std::ofstream(Entry(9), std::ios::binary | std::ios::trunc) << file;
    EXPECT_FALSE(BakeCache::Read("test", 9)) << file.size();
    BakeCache::Write("test", 9, bytes);
    EXPECT_EQ(BakeCache::Read("test", 9), bytes);
  }
}

TEST_F(BakeCacheTest, UnwritableDirectoryOnlyMisses) {
  // The directory has to go first, as a file can't be created under the same name. After that
  // neither the write nor the read may throw.
  std::filesystem::remove_all(cache_.entries());
  std::ofstream(cache_.entries()) << "a file where the directory should be";
  BakeCache::Write("test", 1, std::vector<unsigned char>{1});
  EXPECT_FALSE(BakeCache::Read("test", 1));
}

}  // namespace
}  // namespace kb
