// Data assets come from files a player (or a modder) can edit: any bytes must give either
// an asset or a ContentFault, never a crash.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Resources.h"
#include "platform/core/Log.h"

namespace kb::fuzz {

// The shapes the game's assets use: numbers, flags, text, nested objects and lists.
struct Gear {
  float ratio = 1.f;
  std::vector<float> curve;
};
KB_JSON_READER(Gear);
KB_JSON_FIELDS(Gear, ratio, curve)

struct Asset {
  int count = 0;
  float scale = 1.f;
  bool enabled = false;
  std::string name;
  std::vector<Gear> gears;
  std::map<std::string, int> table;
};
KB_JSON_READER(Asset);
KB_JSON_FIELDS(Asset, count, scale, enabled, name, gears, table)

}  // namespace kb::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (kb::Log::SetConsole(false), true);
  (void)quiet;
  try {
    kb::Resources::Parse<kb::fuzz::Asset>("fuzz", std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const kb::ContentFault&) {
  }
  return 0;
}
