/*
 * Answers from one of two atomics: the override when one is set, otherwise the result last stored
 * by the watcher thread. The watcher is created by the first Current call that finds no override,
 * so a process that sets one beforehand starts no thread.
 */
#include "platform/services/Reachability.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/services/InterfaceScan.h"

namespace kb::Reachability {
namespace {

using namespace std::chrono_literals;

class Watcher {
 public:
  // The first scan runs on the calling thread, so there is a real answer before the watcher thread
  // has done anything.
  Watcher() : answer_(ScanInterfaces()), thread_([this](std::stop_token stop) { Run(stop); }) {}

  NetworkReachability Answer() const { return answer_.load(std::memory_order_relaxed); }

 private:
  void Run(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    for (;;) {
      // The predicate is always false, so the wait ends after a second or as soon as a stop is
      // requested.
      wake_.wait_for(lock, stop, 1s, [] { return false; });
      if (stop.stop_requested()) return;
      answer_.store(ScanInterfaces(), std::memory_order_relaxed);
    }
  }

  std::atomic<NetworkReachability> answer_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::jthread thread_;  // declared last: stopped and joined before the rest goes
};

constexpr int kNoOverride = -1;
std::atomic<int> overridden{kNoOverride};

}  // namespace

NetworkReachability Current() {
  if (int answer = overridden.load(std::memory_order_relaxed); answer != kNoOverride)
    return static_cast<NetworkReachability>(answer);
  static Watcher watcher;
  return watcher.Answer();
}

bool IsReachable() { return Current() != NetworkReachability::NotReachable; }

void SetOverride(std::optional<NetworkReachability> answer) {
  overridden.store(answer ? static_cast<int>(*answer) : kNoOverride, std::memory_order_relaxed);
}

}  // namespace kb::Reachability
