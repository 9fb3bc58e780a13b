// The vehicle settings and ground table are JSON a player can edit: any bytes must give an
// asset or a ContentFault, never a crash, through both readers.
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "vehicle/Tolv_GroundMaterials.h"
#include "vehicle/Tolv_Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (kb::Log::SetConsole(false), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    kb::Resources::Parse<kb::Tolv_Settings>("fuzz", text);
  } catch (const kb::ContentFault&) {
  }
  try {
    kb::Resources::Parse<kb::Tolv_GroundMaterials>("fuzz", text);
  } catch (const kb::ContentFault&) {
  }
  return 0;
}
