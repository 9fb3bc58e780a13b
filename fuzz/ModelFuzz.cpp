// Model files come from outside the program: any bytes must give either a model whose
// instances build, or a ContentFault, never a crash.
#include <cstdint>
#include <span>

#include "platform/core/ContentFault.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/model/Model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (kb::Log::SetConsole(false), true);
  (void)quiet;
  try {
    const kb::Model model = kb::Models::Parse("fuzz", std::span<const std::uint8_t>(data, size));
    kb::Scene scene("fuzz", 0);
    model.Build(scene);
  } catch (const kb::ContentFault&) {
  }
  return 0;
}
