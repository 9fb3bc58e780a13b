#include "platform/model/ModelReadAhead.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Resources.h"

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace kb::Models {
namespace {

constexpr int kNice = 10;  // a tenth of the main thread's share of a contended core

// Files are read one after another in the order asked; the main thread takes each from
// here as its build needs it.
class Reader {
 public:
  void Add(std::vector<std::string> assetPaths) {
    std::vector<Entry> added;
    // Paths are resolved here, on the caller's thread, which owns the assets' root.
    for (std::string& path : assetPaths) {
      std::filesystem::path file = detail::FileOf(path);
      added.push_back({std::move(path), Resources::Root(), std::move(file), State::Queued, nullptr, nullptr});
    }
    {
      const std::lock_guard lock(mutex_);
      for (Entry& entry : added) entries_.push_back(std::move(entry));
    }
    if (!thread_.joinable()) thread_ = std::jthread([this](std::stop_token stop) { Work(stop); });
    wake_.notify_all();
  }

  std::optional<std::shared_ptr<Model>> Take(std::string_view assetPath) {
    std::unique_lock lock(mutex_);
    for (Entry& entry : entries_) {
      // A model read from another assets' root (a test's) is not this one.
      if (entry.assetPath != assetPath || entry.state == State::Taken || entry.root != Resources::Root()) continue;
      if (entry.state == State::Queued) {
        entry.state = State::Taken;
        return std::nullopt;
      }
      done_.wait(lock, [&] { return entry.state == State::Read; });
      entry.state = State::Taken;
      if (entry.fault) std::rethrow_exception(std::exchange(entry.fault, nullptr));
      return std::move(entry.model);
    }
    return std::nullopt;
  }

 private:
  enum class State { Queued, Reading, Read, Taken };
  struct Entry {
    std::string assetPath;
    std::filesystem::path root, file;
    State state = State::Queued;
    std::shared_ptr<Model> model;
    std::exception_ptr fault;
  };

  void Work(const std::stop_token& stop) {
#ifdef __linux__
    // Below the main thread's priority: on a busy machine the window and the loading card
    // come first, and the reading takes the time they leave.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNice);
#endif
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
      Entry* next = NextQueued();
      if (next == nullptr) {
        wake_.wait(lock, stop, [&] { return NextQueued() != nullptr; });
        continue;
      }
      next->state = State::Reading;
      const std::string assetPath = next->assetPath;
      const std::filesystem::path file = next->file;
      lock.unlock();
      std::shared_ptr<Model> model;
      std::exception_ptr fault;
      try {
        model = detail::ReadFile(assetPath, file);
      } catch (...) {
        fault = std::current_exception();
      }
      lock.lock();
      next->model = std::move(model);
      next->fault = fault;
      next->state = State::Read;
      done_.notify_all();
    }
  }

  // The first file still to be read, in the order asked (the caller holds the lock).
  Entry* NextQueued() {
    for (Entry& entry : entries_)
      if (entry.state == State::Queued) return &entry;
    return nullptr;
  }

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::condition_variable done_;
  // A deque keeps entries in place while the worker reads into one and more are added.
  std::deque<Entry> entries_;
  std::jthread thread_;  // declared last: stopped and joined before the rest goes
};

Reader& TheReader() {
  static Reader reader;
  return reader;
}

}  // namespace

void ReadAhead(std::vector<std::string> assetPaths) { TheReader().Add(std::move(assetPaths)); }

std::optional<std::shared_ptr<Model>> detail::TakeReadAhead(std::string_view assetPath) {
  return TheReader().Take(assetPath);
}

}  // namespace kb::Models
