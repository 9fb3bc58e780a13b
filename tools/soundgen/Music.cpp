/*
 * Builds two looping tunes from chord lists and note tables. Each tune renders single hits and
 * notes, adds them into one of four loop-length buffers, runs an echo over the finished lead
 * buffer, then mixes the groups down with a reverb fed from those same buffers. Each tune draws
 * its noise from one seeded generator, so adding, removing or moving a call that uses it changes
 * the hits rendered after it. Bars and beats count from zero, and pitches stay MIDI numbers until
 * a note is rendered.
 */
#include "soundgen/Music.h"

#include <array>
#include <functional>

#include "soundgen/Dsp.h"
#include "soundgen/Filters.h"
#include "soundgen/Instruments.h"

namespace kb::soundgen {
namespace {

namespace in = instruments;

// Has to match the rate the instruments render at, since their plain sample buffers carry no rate
// of their own.
constexpr int kRate = 22050;
constexpr int kBeatsPerBar = 4;

struct Chord {
  double root;                 // bass note (MIDI)
  std::vector<double> voices;  // chord notes (MIDI)
};

// The field beats is the length: {0, 2, 1.5, 74} starts on beat 2 of the first bar and lasts a
// beat and a half.
struct Note {
  int bar;
  double beat;
  double beats;
  double midi;
};

// A loop of whole bars with one buffer per instrument group, each wrapping at the loop's end.
class Arrangement {
 public:
  // The tempo must make a beat a whole number of samples, so the loop holds whole bars exactly.
  Arrangement(double bpm, int bars)
      : drums(Length(bpm, bars)), bass(drums.size()), chords(drums.size()), lead(drums.size()),
        beatSamples_(BeatSamples(bpm)), beatSeconds_(60.0 / bpm) {}

  // Declared in this order because the other three take their size from drums, which must be built
  // first.
  std::vector<float> drums, bass, chords, lead;

  double Beats(double beats) const { return beats * beatSeconds_; }
  // At 126 beats a minute a beat is 10500 samples, so bar 1, beat 0.5 lands on 4.5 * 10500 =
  // 47250. It writes only to the group passed in, so it can be const.
  void Place(std::vector<float>& group, const std::vector<float>& sound, int bar, double beat, double gain) const {
    const double at = (bar * kBeatsPerBar + beat) * static_cast<double>(beatSamples_);
    Mix(group, sound, static_cast<std::ptrdiff_t>(at + 0.5), gain, true);
  }
  // A repeating echo, `beats` apart, on one group.
  void Echo(std::vector<float>& group, double beats, double feedback, double wet) const {
    // Must come to at least one sample, because the delay line is indexed modulo this length.
    const auto delay = static_cast<std::size_t>(beats * static_cast<double>(beatSamples_) + 0.5);
    std::vector<float> line(delay, 0.0f);
    Biquad darken = Biquad::LowPass(kRate, 3000);
    Process(group, true, [&](std::size_t i, float s) {
      float& cell = line[i % delay];
      // Read before the cell is overwritten, so this is the signal from one delay ago. The first
      // repeat comes back at wet, the next at wet * feedback and duller, since only the fed-back
      // part passes the low-pass.
      const float echoed = cell;
      cell = static_cast<float>(s + feedback * darken(echoed));
      return static_cast<float>(s + wet * echoed);
    });
  }
  // Everything together, with a small room around the chords and the lead.
  Sound Mixdown(double drumGain, double bassGain, double chordGain, double leadGain, double roomWet) const;

 private:
  // Gives 10500 for 126 beats a minute and 14700 for 90. With a tempo that needs rounding, note
  // positions would drift from beatSeconds_, which stays exact.
  static std::size_t BeatSamples(double bpm) { return static_cast<std::size_t>(kRate * 60.0 / bpm + 0.5); }
  static std::size_t Length(double bpm, int bars) { return BeatSamples(bpm) * static_cast<std::size_t>(bars * kBeatsPerBar); }

  std::size_t beatSamples_;
  double beatSeconds_;
};

// Schroeder room: four damped combs in parallel, two all-passes in series.
class Room {
 public:
  Room() {
    for (std::size_t k = 0; k < kCombs.size(); ++k) combs_[k].assign(kCombs[k], 0.0f);
    for (std::size_t k = 0; k < kPasses.size(); ++k) passes_[k].assign(kPasses[k], 0.0f);
  }
  // Takes one input sample and returns only the reverberated signal, so the caller sets the
  // balance with the dry sound.
  float operator()(float x) {
    float sum = 0;
    for (std::size_t k = 0; k < combs_.size(); ++k) {
      float& cell = combs_[k][at_ % combs_[k].size()];
      // A one-pole low-pass inside the feedback path: high frequencies die sooner than low ones,
      // and the 0.8 below keeps the loop decaying.
      damp_[k] += 0.35f * (cell - damp_[k]);
      sum += cell;
      cell = x + 0.8f * damp_[k];
    }
    float y = sum * 0.25f;
    for (auto& pass : passes_) {
      float& cell = pass[at_ % pass.size()];
      const float delayed = cell;
      // The same 0.5 fed back here and subtracted on the next line makes this an all-pass: it
      // smears echoes in time without colouring the spectrum.
      cell = y + 0.5f * delayed;
      y = delayed - 0.5f * cell;
    }
    ++at_;
    return y;
  }

 private:
  // Delays in samples, about 25 to 31 ms; the unequal lengths keep the combs' echoes from piling
  // up on one pitch.
  static constexpr std::array<std::size_t, 4> kCombs{558, 594, 638, 678};
  static constexpr std::array<std::size_t, 2> kPasses{278, 220};
  std::array<std::vector<float>, 4> combs_;
  std::array<float, 4> damp_{};
  std::array<std::vector<float>, 2> passes_;
  // One running counter serves all six delay lines, each taking it modulo its own length.
  std::size_t at_ = 0;
};

Sound Arrangement::Mixdown(double drumGain, double bassGain, double chordGain, double leadGain, double roomWet) const {
  const std::size_t n = drums.size();
  std::vector<float> out(n);
  std::vector<float> send(n);
  for (std::size_t i = 0; i < n; ++i) {
    out[i] = static_cast<float>(drumGain * drums[i] + bassGain * bass[i] + chordGain * chords[i] + leadGain * lead[i]);
    // Drums reach the room at 30 percent of their level and the bass not at all, which keeps the
    // low end dry.
    send[i] = static_cast<float>(chordGain * chords[i] + leadGain * lead[i] + 0.3 * drumGain * drums[i]);
  }
  Room room;
  // Passed by reference, so the room's delay lines are not copied along with it.
  Apply(send, true, std::ref(room));
  Mix(out, send, 0, roomWet);
  return {kRate, std::move(out)};
}

std::vector<double> Hz(const std::vector<double>& midi) {
  std::vector<double> hz;
  for (double m : midi) hz.push_back(MidiHz(m));
  return hz;
}

void PlayMelody(const Arrangement& a, const std::vector<Note>& notes, double gain, std::vector<float>& group) {
  for (const Note& n : notes) a.Place(group, in::Keys(MidiHz(n.midi), a.Beats(n.beats)), n.bar, n.beat, gain);
}

}  // namespace

Sound GameplayMusicLoop() {
  // 126 beats a minute, sixteen bars in D major: a tune over I-V-vi-IV twice, a lighter turn
  // through the relative minor, and a lift back into the top of the loop.
  Arrangement a(126, 16);
  // The fixed seed makes the loop come out the same on each run.
  Rng rng(501);
  const Chord D{38, {62, 66, 69}}, A{45, {61, 64, 69}}, Bm{47, {62, 66, 71}}, G{43, {62, 67, 71}};
  const Chord Em{40, {64, 67, 71}}, Asus{45, {62, 64, 69}};
  const std::array<Chord, 16> bars{D, A, Bm, G, D, A, Bm, G, Em, G, D, A, Em, G, A, Asus};

  // The kick takes no random numbers, so one rendering serves every beat, while snares and hats
  // are rendered afresh to vary their noise.
  const std::vector<float> kick = in::Kick();
  for (int bar = 0; bar < 16; ++bar) {
    // Bars 8 to 11 thin out: the kick falls on beats 0 and 2 only, and snare and open hat drop in
    // level.
    const bool breakdown = bar >= 8 && bar < 12;
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
      if (!breakdown || beat % 2 == 0) a.Place(a.drums, kick, bar, beat, 1.0);
      if (beat % 2 == 1) a.Place(a.drums, in::Snare(rng), bar, beat, breakdown ? 0.45 : 0.7);
      a.Place(a.drums, in::HiHat(rng, true), bar, beat + 0.5, breakdown ? 0.07 : 0.12);
      a.Place(a.drums, in::HiHat(rng, false), bar, beat + 0.25, 0.06);
      a.Place(a.drums, in::HiHat(rng, false), bar, beat + 0.75, 0.06);
    }
    if (bar == 7 || bar == 15) {
      // A four-hit fill into the next section, with gains of 0.25, 0.3375, 0.425 and 0.5125, on
      // top of the regular snare on beat 3.
      for (double beat = 3.0; beat < 4.0; beat += 0.25) a.Place(a.drums, in::Snare(rng), bar, beat, 0.25 + 0.35 * (beat - 3.0));
    }

    const Chord& c = bars[static_cast<std::size_t>(bar)];
    // Semitones above the root for each half beat: over D (38) the line runs 38, 38, 50, 38, 38,
    // 38, 50, 45.
    constexpr std::array<double, 8> kBassStep{0, 0, 12, 0, 0, 0, 12, 7};
    for (int step = 0; step < 8; ++step) {
      a.Place(a.bass, in::Bass(MidiHz(c.root + kBassStep[static_cast<std::size_t>(step)]), a.Beats(0.4)), bar, 0.5 * step, 0.8);
    }
    a.Place(a.chords, in::Pad(Hz(c.voices), a.Beats(4.0)), bar, 0, 0.45);
    // Off-beat stabs keep the chords moving.
    for (double beat : {0.5, 1.5, 2.5, 3.5}) {
      for (double v : c.voices) a.Place(a.chords, in::Pluck(MidiHz(v + 12), a.Beats(0.35), 0.5, rng), bar, beat, 0.14);
    }
    if (breakdown) {
      for (int step = 0; step < 8; ++step) {
        // Climbs through the chord and moves up an octave halfway. With the 12 added below, D in
        // bar 10 gives 74, 78, 81, 74, 90, 93, 86, 90.
        const double v = c.voices[static_cast<std::size_t>(step) % c.voices.size()] + (step >= 4 ? 12 : 0);
        a.Place(a.lead, in::Pluck(MidiHz(v + 12), a.Beats(0.5), 0.7, rng), bar, 0.5 * step, 0.35);
      }
    }
  }

  // Bars 8 to 11 have no notes here because the plucked figure above fills the lead there.
  const std::vector<Note> tune{
      {0, 0, 1, 69}, {0, 1, .5, 66}, {0, 1.5, .5, 69}, {0, 2, 1.5, 74}, {0, 3.5, .5, 73},
      {1, 0, 1, 73}, {1, 1, .5, 71}, {1, 1.5, .5, 69}, {1, 2, 1, 64}, {1, 3, 1, 69},
      {2, 0, 1, 71}, {2, 1, .5, 74}, {2, 1.5, .5, 73}, {2, 2, 1, 71}, {2, 3, 1, 66},
      {3, 0, .5, 67}, {3, .5, .5, 69}, {3, 1, 1, 71}, {3, 2, 1.5, 69},
      {4, 0, 1, 69}, {4, 1, .5, 66}, {4, 1.5, .5, 69}, {4, 2, 1.5, 74}, {4, 3.5, .5, 73},
      {5, 0, 1, 73}, {5, 1, .5, 71}, {5, 1.5, .5, 69}, {5, 2, 1, 64}, {5, 3, 1, 69},
      {6, 0, 1, 71}, {6, 1, .5, 74}, {6, 1.5, .5, 73}, {6, 2, 1, 71}, {6, 3, 1, 66},
      {7, 0, .5, 67}, {7, .5, .5, 69}, {7, 1, .5, 71}, {7, 1.5, .5, 74}, {7, 2, 1, 76}, {7, 3, 1, 74},
      {12, 0, 1.5, 71}, {12, 1.5, .5, 67}, {12, 2, 1, 64}, {12, 3, 1, 67},
      {13, 0, 1.5, 74}, {13, 1.5, .5, 71}, {13, 2, 2, 67},
      {14, 0, 1, 73}, {14, 1, 1, 76}, {14, 2, 2, 69},
      {15, 0, .5, 76}, {15, .5, .5, 74}, {15, 1, 1, 73}, {15, 2, 2, 69},
  };
  PlayMelody(a, tune, 0.85, a.lead);
  // Runs after the last lead note is placed, since it works on the finished buffer; a note added
  // later would stay dry.
  a.Echo(a.lead, 0.75, 0.3, 0.3);
  return a.Mixdown(0.9, 0.75, 0.6, 0.7, 0.18);
}

Sound MenuMusicLoop() {
  // 90 beats a minute, twelve bars in F major, laid back: electric piano chords over a soft
  // pad, a plain root-and-fifth bass and half-time drums, with plucked notes drifting on echoes.
  Arrangement a(90, 12);
  Rng rng(502);
  const Chord Fmaj7{41, {60, 64, 65, 69}}, Dm7{38, {60, 62, 65, 69}}, Bbmaj7{46, {58, 62, 65, 69}};
  const Chord Csus{36, {60, 65, 67}}, C{36, {60, 64, 67}}, Gm7{43, {58, 62, 65, 67}}, Am7{45, {57, 60, 64, 67}};
  const std::array<Chord, 12> bars{Fmaj7, Dm7, Bbmaj7, Csus, Fmaj7, Dm7, Bbmaj7, C, Gm7, Am7, Bbmaj7, C};

  const std::vector<float> kick = in::Kick();
  for (int bar = 0; bar < 12; ++bar) {
    a.Place(a.drums, kick, bar, 0, 0.8);
    a.Place(a.drums, kick, bar, 2.5, 0.5);
    a.Place(a.drums, in::Snare(rng), bar, 2, 0.4);
    for (double beat = 0; beat < 4; beat += 0.5) {
      a.Place(a.drums, in::Shaker(rng), bar, beat, std::fmod(beat, 1.0) == 0 ? 0.1 : 0.18);
    }

    const Chord& c = bars[static_cast<std::size_t>(bar)];
    // Root, fifth and octave: over Fmaj7 the bass plays 41, 48 and 53.
    a.Place(a.bass, in::Bass(MidiHz(c.root), a.Beats(2.4)), bar, 0, 0.8);
    a.Place(a.bass, in::Bass(MidiHz(c.root + 7), a.Beats(0.9)), bar, 2.5, 0.55);
    a.Place(a.bass, in::Bass(MidiHz(c.root + 12), a.Beats(0.4)), bar, 3.5, 0.45);
    a.Place(a.chords, in::Pad(Hz(c.voices), a.Beats(4.0)), bar, 0, 0.5);
    for (double beat : {0.0, 1.5, 2.5}) {
      // The first chord is held for 1.4 beats, so it ends just before the next one at beat 1.5.
      for (double v : c.voices) a.Place(a.chords, in::Keys(MidiHz(v), a.Beats(beat == 0.0 ? 1.4 : 0.8)), bar, beat, 0.16);
    }
    // A four-note figure over each chord, from its top down.
    for (int step = 0; step < 4; ++step) {
      // Fmaj7 gives 81, 77, 76, 72. A three-note chord would wrap to its top note on step 3, but
      // those chords sit on odd bars, which skip that step.
      const double v = c.voices[c.voices.size() - 1 - static_cast<std::size_t>(step) % c.voices.size()] + 12;
      if (bar % 2 == 1 && step == 3) continue;
      a.Place(a.lead, in::Pluck(MidiHz(v), a.Beats(0.9), 0.45, rng), bar, 0.5 + step * 0.75, 0.35);
    }
  }
  // The delay equals the spacing of the figure, so each note's first echo falls together with the
  // next note's slot.
  a.Echo(a.lead, 0.75, 0.35, 0.35);
  return a.Mixdown(0.7, 0.8, 0.7, 0.6, 0.25);
}

}  // namespace kb::soundgen
