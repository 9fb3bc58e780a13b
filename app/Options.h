#pragma once
// The command line of the kerbside program.
#include <optional>
#include <string>
#include <vector>

namespace kb::app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;                 // no window, no audio device, fixed 1/60 s frames
  std::optional<std::string> dataDir;    // where the preference store and log live
  std::optional<long> frames;            // stop after this many frames
  std::optional<double> maxSeconds;      // stop after this much game time
  bool reportJson = false;               // print one JSON summary line at exit
  std::optional<int> level;              // start straight in this level
  bool autopilot = false;                // the AI driver takes the bus
  bool touch = false;                    // drive with the on-screen touch controls
  std::optional<std::string> screenshot; // write a PNG of the last frame
  std::optional<std::string> record;     // write the run's inputs to this input track
  std::optional<std::string> replay;     // play this input track's inputs and frame lengths
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace kb::app
