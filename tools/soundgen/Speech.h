#pragma once

#include <optional>
#include <string>

#include "soundgen/Sound.h"

namespace kb::soundgen {

// Spoken words from an external text-to-speech program, run only while the clips are generated:
// the game itself only ever plays the resulting files.
class Speaker {
 public:
  // `program` is looked up on the PATH; an empty name turns speech off.
  explicit Speaker(std::string program);

  // The words at 22050 Hz, or nothing when the program is missing or fails.
  std::optional<Sound> Say(const std::string& text) const;

 private:
  std::string program_;
};

// The chime, then the words as they come over the bus's public-address speakers.
Sound Announcement(const Sound& chime, const Sound& words);

}  // namespace kb::soundgen
