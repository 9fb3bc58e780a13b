/*
 * Holds the table of the game's sound clips and turns an entry into finished audio. Small helpers
 * fill in the settings each kind of clip shares, and Build gathers the entries with a render
 * function in each, so listing the clips synthesises nothing. Render calls that function, joins
 * spoken words to it where there are some, and then masters the result. Lookups and rendered clips
 * point into the one shared table instead of copying entries.
 */
#include "soundgen/Catalogue.h"

#include <array>

#include "soundgen/Air.h"
#include "soundgen/Dsp.h"
#include "soundgen/Engine.h"
#include "soundgen/Impacts.h"
#include "soundgen/Music.h"
#include "soundgen/Pneumatics.h"
#include "soundgen/Signals.h"
#include "soundgen/Tyres.h"

namespace kb::soundgen {
namespace {

// Common loudness of effects and voices; music sits under them, soft ticks and hums a little
// below the rest so that no single clip jumps out of the mix.
constexpr double kEffects = -16.0;
constexpr double kQuiet = -20.0;
// 5 dB under the effects, which is about 0.56 of their amplitude.
constexpr double kMusic = -21.0;
constexpr double kCeiling = 0.89;  // -1 dB full scale

// Twenty station names: ten in town (city levels), ten out in the country (off-road levels).
constexpr std::array<const char*, 20> kStations{
    "Market Square", "Central Station", "Riverside",   "Town Hall",     "Harbour Road",
    "Library",       "Old Bridge",      "Park Lane",   "Hospital",      "University",
    "Mill Farm",     "Pine Ridge",      "Quarry Lane", "Lakeside",      "Hilltop",
    "Orchard Gate",  "Valley Cross",    "Forest Lodge", "Windmill Hill", "Meadow End"};

// trimDb moves a layer off the common level: the off-load layer's -3 gives a target of -19 dB. The
// closure captures the layer by value because it runs long after this argument is gone.
Clip Engine(const std::string& name, const std::string& purpose, EngineLayer layer, double trimDb = 0.0) {
  return {name, purpose, true, layer.rpm, kEffects + trimDb, 3.0, {}, [layer] { return EngineLoop(layer); }};
}

Clip Effect(const std::string& name, const std::string& purpose, bool loop, std::function<Sound()> render,
            double loudness = kEffects, double drive = 0.0) {
  return {name, purpose, loop, std::nullopt, loudness, drive, {}, std::move(render)};
}

// Bangs and knocks: most of their energy is in a few milliseconds, so they need their peaks
// limited to sound as loud as the rest.
Clip Impact(const std::string& name, const std::string& purpose, std::function<Sound()> render, double loudness = kEffects) {
  return Effect(name, purpose, false, std::move(render), loudness, 6.0);
}

// The words go into the speech field, which is what makes Render ask the speaker for them; the
// render function itself yields just the chime.
Clip Spoken(const std::string& name, const std::string& purpose, const std::string& words) {
  return {name, purpose, false, std::nullopt, kEffects, 0.0, words, StationChime};
}

// The order here is the catalogue's order, with the numbered stations after the fixed entries.
// Names act as keys: FindClip returns the first match, so a repeated name would hide the later
// clip from it.
std::vector<Clip> Build() {
  std::vector<Clip> clips{
      Engine("engine_idle", "engine layer at idle (idle layer)", {700, 12, 0.3, 11}),
      Engine("engine_low", "engine layer pulling at low revs", {1200, 20, 0.75, 12}),
      Engine("engine_medium", "engine layer pulling at medium revs (on-load layer)", {1800, 30, 0.9, 13}),
      Engine("engine_high", "engine layer pulling hard at high revs", {2450, 41, 1.0, 14}),
      Engine("engine_off_load", "engine layer coasting with the throttle shut (off-load layer)", {1800, 30, 0.05, 15}, -3.0),
      Effect("engine_start", "starter cranking, the engine catching and settling to idle", false, [] { return EngineStart(16); }),
      Impact("gear_shift_1", "gear change clunk with the actuator's puff of air", [] { return GearShift(0); }, kQuiet),
      Impact("gear_shift_2", "second gear change clunk, picked at random", [] { return GearShift(1); }, kQuiet),
      Effect("reverse_beep", "reversing alarm while in reverse", true, ReverseBeepLoop),
      Effect("wind", "wind noise rising with speed", true, WindLoop),
      Effect("brake", "brake pads on the discs", true, BrakeLoop, kQuiet),
      Effect("turbo_whistle", "turbocharger whistle following boost (played 2-3x faster)", true, TurboWhistleLoop),
      Effect("blow_off_1", "turbo blow-off valve on lifting off", false, [] { return BlowOff(0); }),
      Effect("blow_off_2", "turbo blow-off with compressor flutter, picked at random", false, [] { return BlowOff(1); }),
      Effect("nitrous", "nitrous injection while boosting", true, NitrousLoop),
      Impact("exhaust_pop_1", "exhaust back-fire with flames", [] { return ExhaustPop(0); }),
      Impact("exhaust_pop_2", "exhaust back-fire, second variant", [] { return ExhaustPop(1); }),
      Impact("exhaust_pop_3", "exhaust back-fire, third variant", [] { return ExhaustPop(2); }),
      Impact("indicator_click", "indicator relay tick and tock, restarted on every flash", IndicatorClick, kQuiet),
      Effect("horn_bus", "the bus's own horn", false, [] { return Horn({290, 356, 0.9}); }),
      Effect("horn_car", "traffic car horn when the bus blocks it", false, [] { return Horn({415, 520, 0.45}); }),
      Effect("skid_asphalt", "tyre squeal on asphalt and concrete", true, SkidAsphaltLoop),
      Effect("skid_gravel", "tyres sliding on gravel", true, SkidGravelLoop),
      Effect("skid_dirt", "tyres sliding on dirt and mud", true, SkidDirtLoop),
      Effect("skid_grass", "tyres sliding on grass", true, SkidGrassLoop),
      Impact("crash_thud", "collision: heavy body thud", CrashThud),
      Impact("crash_metal", "collision: crumpling metal", CrashMetal),
      Effect("crash_glass", "collision: thud with breaking glass", false, CrashGlass),
      Effect("door_open", "doors opening at a station", false, DoorOpen),
      Impact("door_close", "doors closing at a station", DoorClose),
      Effect("kneel_down", "body kneeling at the kerb", false, KneelDown),
      Effect("kneel_up", "body rising after the stop", false, KneelUp),
      Effect("station_chime", "two-tone chime before an announcement", false, StationChime),
      Spoken("station_next", "generic next-stop announcement", "Next stop."),
      Spoken("doors_closing", "doors closing announcement", "Doors closing. Please stand clear."),
      Spoken("mind_the_step", "alighting announcement", "Please mind the step when leaving the bus."),
      Spoken("thank_you", "end of the route, played when the level is complete", "This is the last stop. Thank you for travelling with us."),
      Effect("time_warning", "countdown beep on each of the last ten seconds", false, TimeWarning),
      Effect("music_gameplay", "gameplay music", true, GameplayMusicLoop, kMusic),
      Effect("music_menu", "menu music", true, MenuMusicLoop, kMusic),
  };
  for (std::size_t k = 0; k < kStations.size(); ++k) {
    // Numbers start at 1 and are padded to two digits: k = 0 gives "01", k = 8 gives "09" and k =
    // 9 gives "10". Reordering kStations therefore changes which name each numbered file
    // announces.
    const std::string number = (k < 9 ? "0" : "") + std::to_string(k + 1);
    clips.push_back(Spoken("station_" + number, std::string("station announcement ") + number + ": " + kStations[k],
                           std::string("Next stop: ") + kStations[k] + "."));
  }
  return clips;
}

}  // namespace

// Built on the first call and never changed afterwards, so references and pointers to its clips
// stay valid until the program exits.
const std::vector<Clip>& Catalogue() {
  static const std::vector<Clip> clips = Build();
  return clips;
}

// The match is exact and the name carries no ".wav"; an unknown name gives null, which the caller
// has to check.
const Clip* FindClip(const std::string& name) {
  for (const Clip& c : Catalogue()) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

// The result keeps a pointer to the clip passed in, so that clip must outlive it; entries of
// Catalogue() do, a temporary would not.
RenderedClip Render(const Clip& clip, const Speaker& speaker) {
  RenderedClip out{&clip, clip.render(), false};
  if (!clip.speech.empty()) {
    // If the speaker returns nothing, the chime alone goes on to mastering and spoken stays false,
    // which lets a caller tell the two cases apart.
    if (std::optional<Sound> words = speaker.Say(clip.speech)) {
      // Words are joined before mastering, so chime and speech are levelled as one clip and the
      // edge fades fall on the ends of the whole announcement.
      out.sound = Announcement(out.sound, *words);
      out.spoken = true;
    }
  }
  Sound& s = out.sound;
  // The offset goes first, as it would take up room under the ceiling and leave a step at the
  // edges of the clip.
  RemoveDc(s, clip.loop);
  // Loops are left out because a fade would be heard as a dip at every repeat. The 1 ms and 8 ms
  // are converted at the clip's own rate, so they last equally long at 22050 and 44100 Hz.
  if (!clip.loop) FadeEdges(s.samples, SampleCount(s.rate, 0.001), SampleCount(s.rate, 0.008));
  // Levelling follows the offset removal and the fades, so it works on the samples as they will be
  // heard. The ceiling is the same for all clips, while the target and the permitted limiting come
  // from the entry.
  Normalise(s, clip.loudnessDb, clip.loop, kCeiling, clip.driveDb);
  // Turning a loop only changes where its cycle begins, so it sounds the same when repeated; a
  // one-shot would have its ending moved to the front.
  if (clip.loop) RotateToZeroCrossing(s.samples);
  return out;
}

}  // namespace kb::soundgen
