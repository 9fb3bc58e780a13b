/*
 * Gets spoken words from an external program and dresses them as a cabin announcement. Speaker
 * runs the program with a temporary WAV file as its output, then decodes and resamples the result;
 * a failed run gives an empty optional. Announcement then filters the voice, adds echoes and lays
 * it over the tail of the chime. It reads neither sound's rate, so both must already be at 22050
 * Hz.
 */
#include "soundgen/Speech.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "soundgen/Dsp.h"
#include "soundgen/Filters.h"
#include "soundgen/Wav.h"

extern char** environ;

namespace kb::soundgen {
namespace {

constexpr int kRate = 22050;

// A private temporary file that removes itself.
class TempFile {
 public:
  // The 4 is the length of ".wav", which mkstemps leaves alone while it fills in the X characters.
  // The file is created at once and closed, because the child process opens it by name. On failure
  // the path stays empty.
  TempFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kb_soundgen_XXXXXX.wav").string();
    const int fd = mkstemps(pattern.data(), 4);
    if (fd >= 0) {
      close(fd);
      path_ = pattern;
    }
  }
  ~TempFile() {
    if (!path_.empty()) std::filesystem::remove(path_);
  }
  // A copy would remove the same file a second time, perhaps while the other object still needs
  // it.
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Runs the program with these arguments (no shell in between), its output discarded.
bool Run(std::vector<std::string> args) {
  std::vector<char*> argv;
  // These pointers reach into args, which is taken by value so the strings are writable and
  // outlive the child's launch.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  // Only a normal exit with status 0 counts; death by a signal or any other exit code is a
  // failure.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

Speaker::Speaker(std::string program) : program_(std::move(program)) {}

std::optional<Sound> Speaker::Say(const std::string& text) const {
  if (program_.empty()) return std::nullopt;
  TempFile file;
  if (file.Path().empty()) return std::nullopt;
  // The text travels as a single argument, so spaces and quotes in it need no escaping.
  if (!Run({program_, "-v", "en-gb+f3", "-s", "150", "-p", "45", "-z", "-w", file.Path(), text})) return std::nullopt;
  std::ifstream in(file.Path(), std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const WavDecodeResult decoded = DecodeWav(bytes);
  if (!decoded.wav || decoded.wav->samples.empty()) return std::nullopt;
  Sound words = ToSound(*decoded.wav);
  // Resampling needs the decoded rate, so it comes before the rate is overwritten.
  words.samples = Resample(words.samples, words.rate, kRate);
  words.rate = kRate;
  return words;
}

Sound Announcement(const Sound& chime, const Sound& words) {
  constexpr double kSpeechStart = 1.15;
  // The speakers in a bus ceiling: no deep bass, no sparkle, a little drive, and the echo of
  // the cabin just behind the voice.
  std::vector<float> voice = words.samples;
  const float peak = Peak(voice);
  // Levelling to full scale makes the drive below bite equally on quiet and loud recordings;
  // silence is skipped to avoid dividing by zero.
  if (peak > 0) Scale(voice, 1.0 / peak);
  Biquad lowCut = Biquad::HighPass(kRate, 320, 0.8), lowCut2 = Biquad::HighPass(kRate, 320, 0.6);
  Biquad highCut = Biquad::LowPass(kRate, 3600, 0.8), highCut2 = Biquad::LowPass(kRate, 3600, 0.6);
  Biquad presence = Biquad::Peak(kRate, 1800, 1.0, 3);
  Process(voice, false, [&](std::size_t, float s) {
    const double band = presence(highCut2(highCut(lowCut2(lowCut(s)))));
    // Dividing by tanh(1.2) keeps an input of 1 at 1, while 0.5 rises to about 0.64.
    return static_cast<float>(std::tanh(1.2 * band) / std::tanh(1.2));
  });
  const std::size_t tail = SampleCount(kRate, 0.35);
  // Silence is appended first so the echoes, at most 0.11 s late, have room to ring out after the
  // last word.
  voice.resize(voice.size() + tail, 0.0f);
  // Both echoes are taken from this untouched copy; otherwise the second would also repeat the
  // first.
  std::vector<float> cabin = voice;
  Mix(voice, cabin, static_cast<std::ptrdiff_t>(SampleCount(kRate, 0.045)), 0.18);
  Mix(voice, cabin, static_cast<std::ptrdiff_t>(SampleCount(kRate, 0.11)), 0.08);

  const std::ptrdiff_t start = static_cast<std::ptrdiff_t>(SampleCount(kRate, kSpeechStart));
  // With a 2.2 s chime, one second of words ends at 1.15 + 1 + 0.35 = 2.5 s and sets the length;
  // words under 0.7 s leave it to the chime.
  std::vector<float> out(std::max(chime.samples.size(), static_cast<std::size_t>(start) + voice.size()));
  Mix(out, chime.samples, 0, 0.6);
  Mix(out, voice, start, 1.0);
  return {kRate, std::move(out)};
}

}  // namespace kb::soundgen
