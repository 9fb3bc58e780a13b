// kerbside_validate: checks every level's content and prints a line per fault.
//   kerbside_validate [--assets DIR] [--level N]
// Exits 0 when every level checked is sound, 1 when any has a fault, 2 on a bad argument.
#include <fmt/format.h>

#include <charconv>
#include <cstdio>
#include <string_view>

#include "LevelValidator.h"
#include "game_flow/ProgressKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

int main(int argc, char** argv) {
  int first = 1, last = kb::ProgressKeys::kLastLevel;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--assets" && i + 1 < argc) {
      kb::Resources::SetRoot(argv[++i]);
    } else if (arg == "--level" && i + 1 < argc) {
      const std::string_view n = argv[++i];
      int level = 0;
      const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), level);
      if (ec != std::errc() || end != n.data() + n.size() || level < 1 || level > last) {
        fmt::print(stderr, "kerbside_validate: --level takes 1..{}, not '{}'\n", last, n);
        return 2;
      }
      first = last = level;
    } else {
      fmt::print(stderr, "usage: kerbside_validate [--assets DIR] [--level N]\n");
      return 2;
    }
  }
  int faults = 0;
  for (int level = first; level <= last; ++level)
    for (const std::string& fault : kb::validate::CheckLevel(level)) {
      fmt::print("{}\n", fault);
      ++faults;
    }
  fmt::print("kerbside_validate: levels {}-{}, {} fault{}\n", first, last, faults, faults == 1 ? "" : "s");
  return faults == 0 ? 0 : 1;
}
