#pragma once
// An input track: the player's keys frame by frame, with each frame's length, so a run can
// be played again exactly (`--record FILE`, `--replay FILE`). The format is text, one
// header then one line per run of frames:
//
//   kerbside-inputs 1        format name and version
//   level 1                  the level the run starts in (0: the splash and menu)
//   touch 0                  1 when the run drove with the touch controls
//   frames 5400              how many frames follow; fewer is a truncated file
//   150*0x1.111112p-6        150 frames of 1/60 s (a hexadecimal float), no key changes
//   1*0x1.111112p-6 +UpArrow -Space     one frame: UpArrow goes down, Space comes up
//   end
//
// Key names are KeyName()'s. Anything else (an unknown version or key, a bad number, a
// missing line) is refused with the line it is on.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/KeyCode.h"

namespace kb {

class InputState;

struct KeyChange {
  KeyCode key = KeyCode::None;
  bool down = false;
  bool operator==(const KeyChange&) const = default;
};

struct InputFrame {
  float seconds = 0.f;            // the frame's real length
  std::vector<KeyChange> keys;    // in the order they happened
  bool operator==(const InputFrame&) const = default;
};

struct InputTrack {
  static constexpr int kVersion = 1;
  // Every frame is held in memory on replay, so a track claiming more is refused up front.
  static constexpr long kMaxFrames = 8'640'000;
  int level = 0;
  bool touch = false;
  std::vector<InputFrame> frames;
  bool operator==(const InputTrack&) const = default;
};

class InputTrackError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string WriteInputTrack(const InputTrack& track);
InputTrack ReadInputTrack(std::string_view text);  // throws InputTrackError
void SaveInputTrack(const std::filesystem::path& path, const InputTrack& track);  // throws InputTrackError
InputTrack LoadInputTrack(const std::filesystem::path& path);                     // throws InputTrackError

// Queues a recorded frame's key changes, for the next NewFrame.
void QueueFrame(const InputFrame& frame, InputState& input);
// The key changes `input` applied in its last NewFrame, as a frame of `seconds`.
InputFrame CaptureFrame(float seconds, const InputState& input);

}  // namespace kb
