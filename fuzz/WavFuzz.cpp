// Sound files can be replaced by a player or a modder: any bytes must give a clip or a logged
// refusal, never a crash or undefined behaviour.
#include <cstdint>
#include <cstdlib>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (kb::Log::SetConsole(false), true);
  (void)quiet;
  if (auto clip = kb::AudioClip::DecodeWav("fuzz", data, size)) {
    if (clip->samples().empty() || clip->frequency() <= 0) std::abort();
  }
  return 0;
}
