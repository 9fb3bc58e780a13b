/*
 * Keeps slow results on disk as one file per name and key. Write puts a header in front of the
 * bytes, and Read hands them back only if the header and the payload's hash both agree. Hash
 * serves twice, chaining inputs into keys for callers and checking payloads here. Nothing is held
 * in memory between calls, and a failure shows up as an empty result or an entry that was not
 * stored.
 */
#include "platform/core/BakeCache.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace kb::BakeCache {
namespace {

// Changing these bytes makes Read reject every existing entry, which is what a new header layout
// needs.
constexpr char kMagic[8] = {'K', 'B', 'B', 'A', 'K', 'E', '0', '1'};

// magic, key, payload size, payload hash
struct Header {
  char magic[8];
  std::uint64_t key;
  std::uint64_t size;
  std::uint64_t payloadHash;
};

std::string_view Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::optional<std::filesystem::path> EntryPath(std::string_view name, std::uint64_t key) {
  auto dir = ChooseDir(Env("XDG_CACHE_HOME"), Env("HOME"));
  if (!dir) return std::nullopt;
  // The key is padded to 16 hex digits, so name "font" with key 42 gives
  // font-000000000000002a.bin.
  return *dir / fmt::format("{}-{:016x}.bin", name, key);
}

}  // namespace

namespace {

// One step of the hash: every bit of `h` and `word` reaches every bit of the result.
std::uint64_t Mix(std::uint64_t h, std::uint64_t word) {
  // A multiply carries bits only upwards; the shift below folds the high ones back down.
  h = (h ^ word) * 0x9E3779B97F4A7C15ULL;
  return h ^ (h >> 29);
}

std::uint64_t Word(const unsigned char* at) {
  std::uint64_t word;
  // Copied because `at` may not be aligned for a 64-bit read. The machine's own byte order is
  // used.
  std::memcpy(&word, at, sizeof word);
  return word;
}

}  // namespace

std::uint64_t Hash(std::span<const unsigned char> bytes, std::uint64_t seed) {
  // Eight bytes a step over four independent lanes, so the multiplies overlap: the inputs
  // hashed at start-up run to megabytes (a map's navigation geometry, the font atlas).
  std::uint64_t lane[4] = {Mix(seed, 1), Mix(seed, 2), Mix(seed, 3), Mix(seed, 4)};
  const unsigned char* at = bytes.data();
  std::size_t left = bytes.size();
  // With 45 bytes, one round here takes 32, the next loop takes 8, and the last 5 go into the
  // zero-padded tail.
  for (; left >= 32; at += 32, left -= 32)
    for (int k = 0; k < 4; ++k) lane[k] = Mix(lane[k], Word(at + 8 * k));
  std::uint64_t h = Mix(Mix(Mix(Mix(seed, lane[0]), lane[1]), lane[2]), lane[3]);
  for (; left >= 8; at += 8, left -= 8) h = Mix(h, Word(at));
  std::uint64_t tail = 0;
  if (left > 0) std::memcpy(&tail, at, left);
  // Mixing in the length tells apart inputs that differ only in trailing zeros, which the padded
  // tail alone could not.
  return Mix(Mix(h, tail), bytes.size());
}

std::optional<std::filesystem::path> ChooseDir(std::string_view xdgCacheHome, std::string_view home) {
  namespace fs = std::filesystem;
  // An empty path is not absolute, so an unset variable falls through to the home directory too.
  if (fs::path xdg(xdgCacheHome); xdg.is_absolute()) return xdg / "kerbside";
  if (!home.empty()) return fs::path(home) / ".cache" / "kerbside";
  return std::nullopt;
}

std::optional<std::vector<unsigned char>> Read(std::string_view name, std::uint64_t key) {
  const auto path = EntryPath(name, key);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  // An entry that was never made is an ordinary miss and is not logged, unlike a damaged one.
  if (!in) return std::nullopt;
  Header header{};
  std::vector<unsigned char> payload;
  in.read(reinterpret_cast<char*>(&header), sizeof header);
  // The size is checked before it is used, so a corrupt header cannot ask for an enormous
  // allocation below.
  bool whole = in.gcount() == sizeof header && std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 &&
               header.key == key && header.size < (std::uint64_t{1} << 32);
  if (whole) {
    payload.resize(static_cast<std::size_t>(header.size));
    in.read(reinterpret_cast<char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
    // A short count means the file was cut off, and the peek catches extra bytes after the
    // payload.
    whole = static_cast<std::uint64_t>(in.gcount()) == header.size && in.peek() == std::ifstream::traits_type::eof() &&
            Hash(payload) == header.payloadHash;
  }
  if (!whole) {
    Log::Error("cache: {} is damaged; it is made again", path->string());
    return std::nullopt;
  }
  return payload;
}

void Write(std::string_view name, std::uint64_t key, std::span<const unsigned char> bytes) {
  const auto path = EntryPath(name, key);
  if (!path) return;
  std::error_code ec;
  std::filesystem::create_directories(path->parent_path(), ec);
  if (ec) return;
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.key = key;
  header.size = bytes.size();
  header.payloadHash = Hash(bytes);
  // Written aside, then renamed over the entry, which is atomic.
  auto temp = *path;
  // The random suffix keeps two processes storing the same entry out of each other's temporary
  // file. It stays in the same directory, as a rename cannot cross file systems.
  temp += fmt::format(".tmp{:x}", std::random_device{}());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing brings out errors such as a full disk while the old entry is still untouched. An
    // earlier failed open or write shows here as well.
    if (!out.flush()) {
      out.close();
      std::filesystem::remove(temp, ec);
      return;
    }
  }
  std::filesystem::rename(temp, *path, ec);
  if (ec) std::filesystem::remove(temp, ec);
}

}  // namespace kb::BakeCache
