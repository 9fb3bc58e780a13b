#pragma once
// Sequences: timed behaviour written as straight-line C++20 coroutines.
//
//   Sequence Boarding() {
//     co_await Wait(0.5f);          // game time: halts while timeScale is 0
//     co_await WaitRealtime(1.f);   // real time
//     co_await NextFrame();         // the next frame's sequence pass
//     co_await NextFixedStep();     // after the next physics step
//     co_await EndOfFrame();        // after this frame is drawn
//     co_await WaitUntil([&] { return doorsOpen; });
//     co_await OtherSequence();     // runs a sub-sequence to its end
//   }
//   StartSequence(Boarding());      // a Component member: runs now up to the first wait
//
// A sequence belongs to the component that started it and ends with it: destroying the
// component or deactivating its object stops it. A wait never resumes in the frame it
// began. Sequence coroutines must be functions or member functions, never capturing
// lambdas (the captures would die before the coroutine does).
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>

namespace kb {

namespace detail {
struct Routine;
}

class [[nodiscard]] Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    detail::Routine* routine = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
    // Frames come from a pool of reused blocks: a sequence started in a steady frame (a gear
    // change) takes nothing from the heap.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* frame, std::size_t bytes) noexcept;
  };

  Sequence(Sequence&& other) noexcept;
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  // Awaiting a sequence runs it inside the awaiting one until it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const;

 private:
  friend class SequenceScheduler;
  explicit Sequence(Handle h) : handle_(h) {}
  Handle handle_;
};

// What a suspended sequence waits for, and on which clock.
enum class WaitClock { None, NextFrame, GameTime, RealTime, Until, FixedStep, EndOfFrame };

struct WaitAwaiter {
  WaitClock clock;
  double seconds = 0.0;
  std::function<bool()> predicate;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}
};

// Game time: resumes in the first frame at or past `seconds` from now; halts at timeScale 0.
inline WaitAwaiter Wait(float seconds) { return {WaitClock::GameTime, seconds, {}}; }
// Real time, unaffected by timeScale (menus while paused).
inline WaitAwaiter WaitRealtime(float seconds) { return {WaitClock::RealTime, seconds, {}}; }
inline WaitAwaiter NextFrame() { return {WaitClock::NextFrame, 0.0, {}}; }
inline WaitAwaiter NextFixedStep() { return {WaitClock::FixedStep, 0.0, {}}; }
inline WaitAwaiter EndOfFrame() { return {WaitClock::EndOfFrame, 0.0, {}}; }
// Checked once per frame, from the next frame on.
inline WaitAwaiter WaitUntil(std::function<bool()> predicate) { return {WaitClock::Until, 0.0, std::move(predicate)}; }

// A started sequence, for StopSequence. Empty once the sequence has ended.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  bool running() const;

 private:
  friend class SequenceScheduler;
  explicit SequenceHandle(std::weak_ptr<detail::Routine> r) : routine_(std::move(r)) {}
  std::weak_ptr<detail::Routine> routine_;
};

}  // namespace kb
