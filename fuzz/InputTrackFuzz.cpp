// Replay files come from players sharing runs: any bytes must give a track or a refusal, and
// a track that was read must write back to text that reads as the same track.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/input/InputTrack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const kb::InputTrack track = kb::ReadInputTrack(text);
    if (kb::ReadInputTrack(kb::WriteInputTrack(track)) != track) std::abort();
  } catch (const kb::InputTrackError&) {
  }
  return 0;
}
