/*
 * Sends lines to one shared spdlog logger, whose sinks decide where they end up: stderr from the
 * start, a rotating file after AddFile, and memory while a Capture exists. The console sink must
 * stay first in the list, since SetConsole finds it by position; the others are appended behind
 * it.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

namespace kb::Log {
namespace {

spdlog::logger& Logger() {
  // Built on first use, once, even if several threads arrive together.
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    console->set_pattern("%v");
    auto l = std::make_shared<spdlog::logger>("kerbside", console);
    l->set_level(spdlog::level::info);
    l->flush_on(spdlog::level::err);
    return l;
  }();
  return *logger;
}

}  // namespace

void Info(std::string_view line) { Logger().info(line); }
void Error(std::string_view line) { Logger().error(line); }

void AddFile(const std::string& path) {
  try {
    // Rotates at 1 << 20 = 1,048,576 bytes and keeps two older files beside the current one.
    auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, 1 << 20, 2);
    file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] %L %v");
    Logger().sinks().push_back(file);
  } catch (const spdlog::spdlog_ex& e) {
    Error("log file {} could not be opened ({}); logging to stderr only", path, e.what());
  }
}

void SetConsole(bool on) { Logger().sinks().front()->set_level(on ? spdlog::level::trace : spdlog::level::off); }

struct Capture::Sink : spdlog::sinks::base_sink<std::mutex> {
  // Guards `lines` against readers too, who cannot take the base sink's protected mutex.
  mutable std::mutex linesMutex;
  std::vector<std::string> lines;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    // Two characters in both cases, which is what lines() and errors() cut off with substr(2).
    std::string prefix = msg.level >= spdlog::level::err ? "E " : "I ";
    std::lock_guard lock(linesMutex);
    lines.push_back(prefix + std::string(msg.payload.data(), msg.payload.size()));
  }
  void flush_() override {}
};

Capture::Capture() : sink_(std::make_shared<Sink>()) { Logger().sinks().push_back(sink_); }

Capture::~Capture() {
  auto& sinks = Logger().sinks();
  // Removes by pointer, so captures may overlap and end in any order.
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

std::vector<std::string> Capture::lines() const {
  std::lock_guard lock(sink_->linesMutex);
  std::vector<std::string> out;
  for (const auto& l : sink_->lines) out.push_back(l.substr(2));
  return out;
}

std::vector<std::string> Capture::errors() const {
  std::lock_guard lock(sink_->linesMutex);
  std::vector<std::string> out;
  for (const auto& l : sink_->lines)
    if (l.starts_with("E ")) out.push_back(l.substr(2));
  return out;
}

bool Capture::Contains(std::string_view text) const {
  // Searches a copy made under the lock, without the level prefix.
  for (const auto& l : lines())
    if (l.find(text) != std::string::npos) return true;
  return false;
}

void Capture::Clear() {
  std::lock_guard lock(sink_->linesMutex);
  sink_->lines.clear();
}

}  // namespace kb::Log
