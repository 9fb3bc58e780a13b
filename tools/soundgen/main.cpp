// kb_soundgen: synthesises every sound the game ships into a folder, with its manifest.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "soundgen/Catalogue.h"
#include "soundgen/Dsp.h"
#include "soundgen/Manifest.h"
#include "soundgen/Wav.h"

namespace {

void Usage(std::ostream& out) {
  out << "Usage: kb_soundgen --out DIR [--speech PROGRAM | --no-speech] [--only NAME]...\n"
         "  --out DIR          folder to write the WAV files and manifest.json into\n"
         "  --speech PROGRAM   text-to-speech program for announcements (default espeak-ng);\n"
         "                     when it is missing the announcements are the chime alone\n"
         "  --no-speech        make every announcement the chime alone\n"
         "  --only NAME        make only this clip (repeatable; the manifest is not written)\n";
}

// Replaces whatever the file held. If it cannot be opened, say because the folder is absent, the
// stream is already failed, the write does nothing and the result is false.
bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

// Exits 0 on success or after --help, 2 for a bad argument, no --out or an unknown clip, and 1
// when a file cannot be written. Arguments and clip names are all checked before anything is
// created on disk.
int main(int argc, char** argv) {
  namespace sg = kb::soundgen;
  std::filesystem::path outDir;
  std::string speech = "espeak-ng";
  std::vector<std::string> only;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that needs a value but stands last matches no branch below and ends in the error
    // one.
    const bool hasValue = i + 1 < argc;
    if (arg == "--out" && hasValue) {
      outDir = argv[++i];
    } else if (arg == "--speech" && hasValue) {
      speech = argv[++i];
    } else if (arg == "--no-speech") {
      // Shares its variable with --speech, so whichever of the two comes later wins.
      speech.clear();
    } else if (arg == "--only" && hasValue) {
      only.emplace_back(argv[++i]);
    } else if (arg == "--help") {
      Usage(std::cout);
      return 0;
    } else {
      std::cerr << "kb_soundgen: unknown or incomplete argument '" << arg << "'\n";
      Usage(std::cerr);
      return 2;
    }
  }
  if (outDir.empty()) {
    Usage(std::cerr);
    return 2;
  }
  // Holds pointers, so the clips have to outlive the rendering loop. With --only they follow the
  // order of the command line, and a name given twice is rendered twice into the same file.
  std::vector<const sg::Clip*> chosen;
  for (const std::string& name : only) {
    const sg::Clip* clip = sg::FindClip(name);
    if (!clip) {
      std::cerr << "kb_soundgen: no clip called '" << name << "'\n";
      return 2;
    }
    chosen.push_back(clip);
  }
  if (only.empty()) {
    for (const sg::Clip& clip : sg::Catalogue()) chosen.push_back(&clip);
  }

  // With an error code the call reports failure without throwing; a folder that could not be made
  // then shows up as the first WriteFile failing.
  std::error_code error;
  std::filesystem::create_directories(outDir, error);
  const sg::Speaker speaker(speech);
  std::vector<sg::RenderedClip> rendered;
  int unspoken = 0;
  for (const sg::Clip* clip : chosen) {
    sg::RenderedClip r = sg::Render(*clip, speaker);
    // Clips with no text to speak are not counted.
    if (!clip->speech.empty() && !r.spoken) ++unspoken;
    const std::filesystem::path file = outDir / (clip->name + ".wav");
    if (!WriteFile(file, sg::EncodeWav(r.sound))) {
      std::cerr << "kb_soundgen: cannot write " << file << "\n";
      return 1;
    }
    // The floor under the peak keeps the logarithm finite: silence prints as -180 dBFS, and a peak
    // of 0.5 as -6.0.
    std::printf("%-16s %6.2f s%s  loudness %6.1f dB (target %5.1f)  peak %5.1f dBFS\n", clip->name.c_str(),
                r.sound.Seconds(), clip->loop ? " loop" : "     ", sg::Loudness(r.sound, clip->loop), clip->loudnessDb,
                20 * std::log10(std::max(1e-9f, sg::Peak(r.sound.samples))));
    // Moved last, since the file and the report line above still read its samples.
    rendered.push_back(std::move(r));
  }
  if (unspoken > 0) {
    std::cout << "kb_soundgen: " << unspoken << " announcements are the chime alone (no speech program)\n";
  }
  // A manifest built from a few chosen clips would replace the full one with a partial list, so it
  // is written only when the whole catalogue was rendered.
  if (only.empty()) {
    const std::string json = sg::ManifestJson(rendered).dump(2) + "\n";
    if (!WriteFile(outDir / "manifest.json", std::vector<std::uint8_t>(json.begin(), json.end()))) {
      std::cerr << "kb_soundgen: cannot write the manifest\n";
      return 1;
    }
  }
  return 0;
}
