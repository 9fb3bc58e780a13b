#pragma once
// Results that are slow to make at start-up (the font's distance-field atlas) kept between runs
// in the user's cache directory, $XDG_CACHE_HOME/kerbside, else ~/.cache/kerbside. Each entry
// is named by a hash of everything it is made from, so changed inputs simply miss. A missing,
// damaged or unwritable cache costs only the time to make the result again.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kb::BakeCache {

// A 64-bit hash of `bytes`, continuing from `seed` so several inputs chain into one key.
std::uint64_t Hash(std::span<const unsigned char> bytes, std::uint64_t seed = 14695981039346656037ULL);

// The directory from the given values (empty means unset); nullopt when none applies.
// A relative XDG_CACHE_HOME is ignored, as the XDG rules require.
std::optional<std::filesystem::path> ChooseDir(std::string_view xdgCacheHome, std::string_view home);

// The bytes stored under `name` and `key`, or nullopt when there are none or they are damaged
// (logged; the next Write replaces them).
std::optional<std::vector<unsigned char>> Read(std::string_view name, std::uint64_t key);
// Stores the bytes whole or not at all: a reader in another process never sees half a file.
void Write(std::string_view name, std::uint64_t key, std::span<const unsigned char> bytes);

}  // namespace kb::BakeCache
