/*
 * Turns the program's arguments into an Options value in one left-to-right pass, and holds the
 * help text that describes them. Each argument is matched against a chain of names, and options
 * that take a value consume the following argument as well. The first problem found is put in
 * ParseResult::error and ends the pass, so a caller has to check error before it relies on the
 * options, which may be half filled by then.
 */
#include "Options.h"

#include <charconv>
#include <cmath>
#include <filesystem>

namespace kb::app {
namespace {

// Accepts the text only when all of it is one number: "12" passes, while "", "12x", " 12" and
// "+12" fail, as does a value too large for T.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // Both tests are needed: for "12x" from_chars reports success but stops at the x, so ptr falls
  // short of end.
  return ec == std::errc() && ptr == end;
}

// Why a screenshot could never be written to `file`, or "" when it can be tried.
std::string ScreenshotProblem(const std::string& file) {
  namespace fs = std::filesystem;
  if (file.empty()) return "--screenshot needs a file name, not an empty one";
  // The error_code overloads return false instead of throwing when the path can't be queried.
  std::error_code ec;
  if (fs::is_directory(file, ec)) return "--screenshot " + file + " is a folder: give a file name";
  const fs::path folder = fs::path(file).parent_path();
  // A bare name such as "shot.png" has an empty parent path and means the current directory, so
  // only a named folder is checked.
  if (!folder.empty() && !fs::is_directory(folder, ec))
    return "--screenshot " + file + ": the folder " + folder.string() + " does not exist";
  return {};
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Steps i onto the option's value, so the loop doesn't read it as an option of its own. The
    // next argument is taken whatever it looks like: "--record --headless" records to a file named
    // "--headless". The pointer refers into args, and null means the error is already set.
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        result.error = arg + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--autopilot") {
      o.autopilot = true;
    } else if (arg == "--touch") {
      o.touch = true;
    } else if (arg == "--data-dir") {
      // An empty value would quietly mean "no flag" and write into the player's own store.
      if (auto v = value("a directory"); v && v->empty())
        result.error = "--data-dir needs a directory, not an empty name";
      else if (v)
        o.dataDir = *v;
    } else if (arg == "--record") {
      if (auto v = value("a file name")) o.record = *v;
    } else if (arg == "--replay") {
      if (auto v = value("a file name")) o.replay = *v;
    } else if (arg == "--screenshot") {
      if (auto v = value("a file name")) {
        result.error = ScreenshotProblem(*v);
        o.screenshot = *v;
      }
    } else if (arg == "--report") {
      if (auto v = value("a format (json)")) {
        if (*v != "json") result.error = "--report knows only json, not '" + *v + "'";
        o.reportJson = true;
      }
    } else if (arg == "--frames") {
      long n = 0;
      // A missing value leaves v null and skips the check, which keeps the message set by value().
      if (auto v = value("a number of frames"); v && (!ParseNumber(*v, n) || n < 0))
        result.error = "--frames needs a whole number of frames, not '" + *v + "'";
      o.frames = n;
    } else if (arg == "--max-seconds") {
      double s = 0;
      // from_chars also reads "inf" and "nan" as doubles, hence the isfinite test.
      if (auto v = value("a number of seconds"); v && (!ParseNumber(*v, s) || !std::isfinite(s) || s < 0))
        result.error = "--max-seconds needs a number of seconds, not '" + *v + "'";
      o.maxSeconds = s;
    } else if (arg == "--level") {
      int n = 0;
      if (auto v = value("a level number (1-20)"); v && (!ParseNumber(*v, n) || n < 1 || n > 20))
        result.error = "--level needs a level number from 1 to 20, not '" + *v + "'";
      o.level = n;
    } else {
      result.error = "unknown option '" + arg + "' (kerbside --help lists them)";
    }
    // Stopping here keeps a later argument from replacing the first message.
    if (!result.error.empty()) break;
  }
  return result;
}

std::string HelpText() {
  // Adjacent literals join into one string. Nothing ties it to the chain in ParseOptions, so a new
  // option or a changed level range has to be entered in both.
  return "Usage: kerbside [options]\n"
         "\n"
         "Drive a bus through the city and off-road levels: pick passengers up, drop them\n"
         "off and beat the clock.\n"
         "\n"
         "Options:\n"
         "  --help                 show this help and exit\n"
         "  --version              show the version and exit\n"
         "  --headless             run without a window or sound, at fixed 1/60 s frames\n"
         "  --level N              start straight in level N (1-10 city, 11-20 off-road)\n"
         "  --autopilot            let the AI driver take the bus through the level\n"
         "  --touch                drive with the on-screen pedals, wheel and buttons (touch\n"
         "                         screen or mouse) instead of the keyboard\n"
         "  --data-dir DIR         keep preferences and the log in DIR\n"
         "                         (default: $XDG_DATA_HOME/kerbside or ~/.local/share/kerbside)\n"
         "  --frames N             stop after N frames\n"
         "  --max-seconds S        stop after S seconds of game time\n"
         "  --report json          print a one-line JSON summary when the program ends\n"
         "  --screenshot FILE      write the last frame to FILE as PNG (with --frames)\n"
         "  --record FILE          write the keys of every frame to FILE (an input track)\n"
         "  --replay FILE          play an input track again: its level, keys and frame\n"
         "                         lengths; the run ends with its last frame\n";
}

}  // namespace kb::app
