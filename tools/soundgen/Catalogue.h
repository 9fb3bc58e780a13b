#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "soundgen/Sound.h"
#include "soundgen/Speech.h"

namespace kb::soundgen {

// One clip the game ships: what it is for, how it plays and how to make it.
struct Clip {
  std::string name;     // file name without ".wav"
  std::string purpose;  // what the game plays it for
  bool loop = false;
  std::optional<double> baseRpm;  // engine layers: the engine speed at which the file was made
  double loudnessDb = 0;          // mastering target (see Loudness)
  double driveDb = 0;             // how far its peaks may be limited to reach it (see Normalise)
  std::string speech;             // announcements: words spoken after the chime
  std::function<Sound()> render;  // for an announcement: the chime it falls back to
};

struct RenderedClip {
  const Clip* clip = nullptr;
  Sound sound;
  bool spoken = false;  // the announcement's words are in it
};

// Every clip, in a fixed order.
const std::vector<Clip>& Catalogue();
const Clip* FindClip(const std::string& name);

// Makes a clip and masters it: DC removed, level set, a one-shot faded in and out at its very
// edges, a loop turned to start at a zero crossing.
RenderedClip Render(const Clip& clip, const Speaker& speaker);

}  // namespace kb::soundgen
