/*
 * Records key input as text and reads it back for replay. CaptureFrame turns one frame's key
 * transitions into an InputFrame, WriteInputTrack packs frames into lines, and ReadInputTrack
 * parses them, throwing InputTrackError with the line number where it can. QueueFrame then puts a
 * frame's changes on an InputState, where they take effect at its next NewFrame. Mouse, touch and
 * gamepad events are not captured.
 */
#include "platform/input/InputTrack.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/input/InputState.h"

namespace kb {
namespace {

constexpr std::string_view kMagic = "kerbside-inputs";

// Hexadecimal floats keep each bit, so a replay steps by exactly the recorded times; 0.5 is
// written as 0x1p-1.
std::string Seconds(float seconds) { return fmt::format("{:a}", static_cast<double>(seconds)); }

// Reads the lines in turn, counting them for the error messages.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  bool Next(std::string_view& line) {
    if (at_ >= text_.size()) return false;
    // When no newline is left, min turns npos into the end of the text, so an unterminated last
    // line is still returned. The views point into the caller's text, which must outlive them.
    const std::size_t end = std::min(text_.find('\n', at_), text_.size());
    line = text_.substr(at_, end - at_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at_ = end + 1;
    ++number_;
    return true;
  }
  [[noreturn]] void Fail(const std::string& what) const {
    // Next counts a line as it hands it out, so number_ is the 1-based line being parsed.
    throw InputTrackError(fmt::format("input track line {}: {}", number_, what));
  }
  std::string_view Expect(const char* what) {
    std::string_view line;
    if (!Next(line)) throw InputTrackError(fmt::format("input track ends early (truncated?): {} expected", what));
    return line;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  int number_ = 0;
};

// Splits on spaces only and skips runs of them, so no word is ever empty and callers may read
// word[0] freely.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(line.find(' ', start), line.size());
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

template <class T>
bool Number(std::string_view text, T& out) {
  // The number must fill the whole word: '12x' fails, as does a value too large for T.
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

long HeaderValue(Lines& lines, std::string_view name) {
  const std::vector<std::string_view> words = Words(lines.Expect(std::string(name).c_str()));
  long value = 0;
  // Negative values are refused here, which leaves callers only an upper bound to check.
  if (words.size() != 2 || words[0] != name || !Number(words[1], value) || value < 0)
    lines.Fail(fmt::format("expected '{} <whole number>'", name));
  return value;
}

}  // namespace

std::string WriteInputTrack(const InputTrack& track) {
  std::string out = fmt::format("{} {}\nlevel {}\ntouch {}\nframes {}\n", kMagic, InputTrack::kVersion, track.level,
                                track.touch ? 1 : 0, track.frames.size());
  for (std::size_t i = 0; i < track.frames.size();) {
    const InputFrame& frame = track.frames[i];
    std::size_t run = 1;
    // Four equal idle frames of 0.5 seconds become '4*0x1p-1'. Frames with key changes keep a line
    // each, because a repeat would queue the changes again.
    if (frame.keys.empty())
      while (i + run < track.frames.size() && track.frames[i + run] == frame) ++run;
    out += fmt::format("{}*{}", run, Seconds(frame.seconds));
    for (const KeyChange& change : frame.keys) out += fmt::format(" {}{}", change.down ? '+' : '-', KeyName(change.key));
    out += '\n';
    i += run;
  }
  return out + "end\n";
}

InputTrack ReadInputTrack(std::string_view text) {
  Lines lines(text);
  const std::vector<std::string_view> magic = Words(lines.Expect("the header"));
  if (magic.size() != 2 || magic[0] != kMagic) lines.Fail("not an input track (it starts 'kerbside-inputs 1')");
  int version = 0;
  if (!Number(magic[1], version) || version != InputTrack::kVersion)
    lines.Fail(fmt::format("version '{}' is not one this game reads ({})", magic[1], InputTrack::kVersion));
  InputTrack track;
  const long level = HeaderValue(lines, "level");
  if (level > 20) lines.Fail("level must be 0..20");
  track.level = static_cast<int>(level);
  const long touch = HeaderValue(lines, "touch");
  if (touch > 1) lines.Fail("touch must be 0 or 1");
  track.touch = touch == 1;
  const long frames = HeaderValue(lines, "frames");
  if (frames > InputTrack::kMaxFrames)
    lines.Fail(fmt::format("at most {} frames (a day at 100 frames a second)", InputTrack::kMaxFrames));
  // Counts frames rather than lines, since one line can stand for many.
  while (static_cast<long>(track.frames.size()) < frames) {
    const std::vector<std::string_view> words = Words(lines.Expect("a frame"));
    const std::size_t star = words.empty() ? std::string_view::npos : words[0].find('*');
    long run = 0;
    if (star == std::string_view::npos || !Number(words[0].substr(0, star), run) || run < 1)
      lines.Fail("expected '<frames>*<seconds> [+Key|-Key ...]'");
    // Checked before the insert, so a run cannot grow the track past the capped header count. With
    // 10 declared and 8 read, a run of 3 is refused.
    if (run > frames - static_cast<long>(track.frames.size())) lines.Fail("more frames than the header says");
    const std::string seconds(words[0].substr(star + 1));
    char* end = nullptr;
    const double value = std::strtod(seconds.c_str(), &end);
    // The range test is written as a negation so that NaN, which fails both comparisons, is
    // refused too. The check on end rejects trailing text.
    if (seconds.empty() || *end != '\0' || !(value >= 0.0 && value < 10.0))
      lines.Fail(fmt::format("'{}' is not a frame length in seconds", seconds));
    InputFrame frame;
    frame.seconds = static_cast<float>(value);
    for (std::size_t w = 1; w < words.size(); ++w) {
      const std::string_view word = words[w];
      const std::string_view name = word.substr(std::min<std::size_t>(1, word.size()));
      const std::optional<KeyCode> key = KeyFromName(name);
      // The name must match KeyName's own spelling exactly, even if KeyFromName accepts another,
      // so a track has one form for each key.
      if ((word[0] != '+' && word[0] != '-') || !key || KeyName(*key) != name)
        lines.Fail(fmt::format("'{}' is not a key change (+Name or -Name)", word));
      frame.keys.push_back({*key, word[0] == '+'});
    }
    if (run > 1 && !frame.keys.empty()) lines.Fail("only frames without key changes repeat");
    track.frames.insert(track.frames.end(), static_cast<std::size_t>(run), frame);
  }
  // The closing word shows that the file is complete; without it, a file cut off right after its
  // last frame would pass.
  if (lines.Expect("'end'") != "end") lines.Fail("expected 'end' after the last frame");
  return track;
}

void SaveInputTrack(const std::filesystem::path& path, const InputTrack& track) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << WriteInputTrack(track);
  // Closing flushes the buffer, so a write that fails only at that point still shows in the check
  // below.
  out.close();
  if (!out) throw InputTrackError(fmt::format("could not write the input track {}", path.string()));
}

InputTrack LoadInputTrack(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InputTrackError(fmt::format("could not open the input track {}", path.string()));
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return ReadInputTrack(text.str());
  } catch (const InputTrackError& e) {
    // The parser knows only line numbers, so the path is added here.
    throw InputTrackError(fmt::format("{}: {}", path.string(), e.what()));
  }
}

// Call this before the NewFrame that should see the changes. The frame's length is not used here;
// the caller has to pass it on as dt.
void QueueFrame(const InputFrame& frame, InputState& input) {
  for (const KeyChange& change : frame.keys) input.QueueKey(change.key, change.down);
}

// Call this after NewFrame, while its transitions still stand. Changes come out in key code order,
// not in the order they were pressed.
InputFrame CaptureFrame(float seconds, const InputState& input) {
  InputFrame frame;
  frame.seconds = seconds;
  for (std::size_t i = 1; i < kKeyCount; ++i) {
    const auto key = static_cast<KeyCode>(i);
    const bool down = input.GetKeyDown(key), up = input.GetKeyUp(key);
    if (!down && !up) continue;
    // Both in one frame: the order that leaves the key as it is now.
    if (down && up) {
      // A tapped key is up now, so it is stored as down then up. A held key that was let go and
      // pressed again is stored as up then down.
      const bool held = input.GetKey(key);
      frame.keys.push_back({key, !held});
      frame.keys.push_back({key, held});
    } else {
      frame.keys.push_back({key, down});
    }
  }
  return frame;
}

}  // namespace kb
