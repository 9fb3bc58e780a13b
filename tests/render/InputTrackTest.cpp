// Input tracks: what --record writes and --replay reads.
#include <gtest/gtest.h>

#include "platform/input/InputState.h"
#include "platform/input/InputTrack.h"

namespace kb {
namespace {

// As a float this is written 0x1.111112p-6 in the track text, which is the form the expected
// strings below use.
constexpr float kFrame = 1.f / 60.f;

TEST(InputTrack, WritesIdleFramesAsRunsAndReadsBackExactly) {
  InputTrack track;
  track.level = 3;
  track.touch = true;
  track.frames.assign(200, InputFrame{kFrame, {}});
  // Only frames alike in length and without key changes share a run. Frames 0 to 99 give the 100,
  // frame 100 stands alone for its keys, and frames 101 to 149 give the 49, ended by the odd
  // length of frame 150.
  track.frames[100].keys = {{KeyCode::UpArrow, true}, {KeyCode::Space, false}};
  track.frames[150].seconds = 0.0213f;  // a window's uneven frame
  const std::string text = WriteInputTrack(track);
  EXPECT_NE(text.find("100*0x1.111112p-6\n1*0x1.111112p-6 +UpArrow -Space\n49*"), std::string::npos) << text;
  // The comparison is exact, which the hexadecimal floats allow: a length rounded in decimal text
  // could read back slightly different.
  EXPECT_EQ(ReadInputTrack(text), track);
}

TEST(InputTrack, RefusesWhatItCannotPlayNamingTheLine) {
  const std::string head = "kerbside-inputs 1\nlevel 1\ntouch 0\n";
  struct Case {
    std::string text, message;
  };
  // Level 4294967297 is 2^32 + 1, which would pass as level 1 if it were cut to 32 bits before the
  // range check. The huge frame count must likewise be refused at the header, before its run is
  // read.
  const Case cases[] = {
      {"", "ends early (truncated?): the header expected"},
      {"kerbside-replay 1\n", "line 1: not an input track"},
      {"kerbside-inputs 2\n", "line 1: version '2' is not one this game reads"},
      {"kerbside-inputs 1\nlevel 21\n", "line 2: level must be 0..20"},
      {"kerbside-inputs 1\nlevel 4294967297\n", "line 2: level must be 0..20"},
      {head + "frames 100000000000\n100000000000*0x1.111112p-6\nend\n", "line 4: at most 8640000 frames"},
      {head + "frames 10\n4*0x1.111112p-6\n", "ends early (truncated?): a frame expected"},
      {head + "frames 2\n2*0x1.111112p-6\n", "ends early (truncated?): 'end' expected"},
      {head + "frames 2\n3*0x1.111112p-6\nend\n", "line 5: more frames than the header says"},
      {head + "frames 1\n1*fast\nend\n", "line 5: 'fast' is not a frame length"},
      {head + "frames 1\n1*-0.5\nend\n", "line 5: '-0.5' is not a frame length"},
      {head + "frames 1\n1*0.016 +Warp\nend\n", "line 5: '+Warp' is not a key change"},
      {head + "frames 1\n1*0.016 UpArrow\nend\n", "line 5: 'UpArrow' is not a key change"},
      {head + "frames 2\n2*0.016 +W\nend\n", "line 5: only frames without key changes repeat"},
      {head + "frames 1\n1*0.016\nmore\n", "line 6: expected 'end'"},
  };
  for (const Case& c : cases) {
    try {
      ReadInputTrack(c.text);
      // Reached only when nothing was thrown, so a track that is wrongly accepted fails the test.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const InputTrackError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(InputTrack, ACapturedFrameQueuedAgainGivesTheSameKeys) {
  InputState live;
  live.QueueKey(KeyCode::W, true);
  // W stays held while Space goes down and up, so the captured frame has to keep both Space
  // changes and not just the final state of each key.
  live.QueueKey(KeyCode::Space, true);  // tapped within the frame
  live.QueueKey(KeyCode::Space, false);
  live.NewFrame(kFrame);
  // Capture follows NewFrame, which is what applies the queued events; on the replay side
  // QueueFrame has to come before NewFrame for the same reason.
  const InputFrame frame = CaptureFrame(kFrame, live);
  InputState replayed;
  QueueFrame(frame, replayed);
  replayed.NewFrame(kFrame);
  for (KeyCode key : {KeyCode::W, KeyCode::Space}) {
    EXPECT_EQ(replayed.GetKey(key), live.GetKey(key));
    EXPECT_EQ(replayed.GetKeyDown(key), live.GetKeyDown(key));
    EXPECT_EQ(replayed.GetKeyUp(key), live.GetKeyUp(key));
  }
}

}  // namespace
}  // namespace kb
