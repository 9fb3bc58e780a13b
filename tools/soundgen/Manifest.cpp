/*
 * Turns rendered clips into one JSON object, a format string plus a clips array in input order,
 * with lengths rounded to the millisecond.
 */
#include "soundgen/Manifest.h"

#include <cmath>

namespace kb::soundgen {

nlohmann::json ManifestJson(const std::vector<RenderedClip>& clips) {
  nlohmann::json list = nlohmann::json::array();
  for (const RenderedClip& r : clips) {
    const Clip& c = *r.clip;
    nlohmann::json entry{
        {"name", c.name},
        {"file", c.name + ".wav"},
        {"purpose", c.purpose},
        {"seconds", std::round(r.sound.Seconds() * 1000.0) / 1000.0},
        {"samples", r.sound.samples.size()},
        {"sample_rate", r.sound.rate},
        {"loop", c.loop},
    };
    // Optional keys are left out rather than written as null, so a reader has to test for them.
    if (c.baseRpm) entry["base_rpm"] = *c.baseRpm;
    if (!c.speech.empty()) {
      entry["words"] = c.speech;
      entry["spoken"] = r.spoken;
    }
    list.push_back(std::move(entry));
  }
  return {{"format", "16-bit PCM WAV, mono"}, {"clips", std::move(list)}};
}

}  // namespace kb::soundgen
