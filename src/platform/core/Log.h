#pragma once
// The developer log. Plain messages and errors, one line each, on stderr and in a
// rotating file under the data directory when one is set. Tests attach a LogCapture
// to assert exact lines.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace kb::Log {

void Info(std::string_view line);
void Error(std::string_view line);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Info(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Error(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
}

// Sends the log to a file as well as stderr (the program calls this once it knows its data dir).
void AddFile(const std::string& path);
// Quiet stderr (tests and headless benchmark runs keep only captured lines).
void SetConsole(bool on);

// Records every line logged while it lives, in order. "E " marks errors in `lines`,
// "I " plain messages, so a test can tell them apart.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  std::vector<std::string> lines() const;
  std::vector<std::string> errors() const;
  bool Contains(std::string_view text) const;
  void Clear();

 private:
  struct Sink;
  std::shared_ptr<Sink> sink_;
};

}  // namespace kb::Log
