/*
 * Runs coroutines as nested timed sequences, resumed at fixed points of the frame. Start wraps a
 * Sequence in a Routine and runs it to its first wait, where WaitAwaiter::await_suspend writes
 * down the clock and the due time. Resume later checks those notes against the current phase and
 * calls Run for the routines that are due. Awaited sub-sequences share the Routine of the
 * outermost one, whose current handle names the frame to resume. Ended or stopped routines are
 * only flagged, and Sweep destroys them once passDepth_ is back to 0, so no frame is destroyed
 * while it executes.
 */
#include "platform/core/Sequence.h"

#include <algorithm>

#include "platform/core/BlockPool.h"
#include "platform/core/Component.h"
#include "platform/core/Faults.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/Time.h"

namespace kb {

namespace detail {
struct Routine {
  // A raw pointer that may outlive its component: ownerLife tells whether it still exists, and
  // Resume checks that first.
  Component* owner = nullptr;
  std::weak_ptr<const void> ownerLife;
  // Owns the outermost frame. An awaited temporary Sequence lives inside the frame that awaits it,
  // so destroying this one takes the nested ones along.
  Sequence top;
  std::coroutine_handle<Sequence::promise_type> topHandle;
  std::coroutine_handle<> current;  // the innermost suspended frame
  WaitClock clock = WaitClock::None;
  double until = 0.0;
  long sinceFrame = 0;
  long sinceStep = 0;
  std::function<bool()> predicate;
  bool finished = false;
  bool stopped = false;

  explicit Routine(Sequence s) : top(std::move(s)) {}
};
}  // namespace detail

// --- Sequence -------------------------------------------------------------------------

void* Sequence::promise_type::operator new(std::size_t bytes) { return detail::PoolAllocate(bytes); }
void Sequence::promise_type::operator delete(void* frame, std::size_t bytes) noexcept { detail::PoolFree(frame, bytes); }

// The source is left empty, so a frame has one owner and is destroyed once.
Sequence::Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

// Links the child to the awaiting frame and to the shared routine, then makes it current.
// Returning its handle transfers control straight into it, so deep nesting does not grow the call
// stack.
std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
  detail::Routine* routine = parent.promise().routine;
  handle_.promise().routine = routine;
  handle_.promise().continuation = parent;
  routine->current = handle_;
  return handle_;
}

// Runs in the parent when the child has ended, so an exception from a sub-sequence surfaces at its
// co_await and can be caught there.
void Sequence::await_resume() const {
  if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

// A nested sequence hands control back to its parent. The outermost has no continuation: it marks
// the routine finished, and the no-op handle returns control to the resume() call in Run.
std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
  detail::Routine* routine = h.promise().routine;
  if (std::coroutine_handle<> parent = h.promise().continuation) {
    routine->current = parent;
    return parent;
  }
  routine->finished = true;
  return std::noop_coroutine();
}

void WaitAwaiter::await_suspend(Sequence::Handle h) {
  detail::Routine& r = *h.promise().routine;
  r.current = h;
  r.clock = clock;
  // Both counters are noted for every wait, so Resume can tell whether a new frame or a new step
  // has begun since.
  r.sinceFrame = Time::frameCount();
  r.sinceStep = Time::fixedStepCount();
  r.predicate = std::move(predicate);
  // Measured on the frame clock even when the wait begins inside a fixed step, where Time::time()
  // would give the fixed clock, because Resume compares against FrameTime too.
  if (clock == WaitClock::GameTime) r.until = TimeDriver::FrameTime() + seconds;
  if (clock == WaitClock::RealTime) r.until = Time::unscaledTime() + seconds;
}

bool SequenceHandle::running() const {
  auto r = routine_.lock();
  return r && !r->finished && !r->stopped;
}

// --- SequenceScheduler ----------------------------------------------------------------

SequenceScheduler::~SequenceScheduler() { routines_.clear(); }

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
  // An empty or moved-from Sequence gives an empty handle, whose running() is false.
  if (!sequence.handle_) return {};
  auto routine = std::allocate_shared<detail::Routine>(detail::PoolAllocator<detail::Routine>{}, std::move(sequence));
  routine->owner = &owner;
  routine->ownerLife = owner.lifetime();
  routine->topHandle = routine->top.handle_;
  // Must be set before Run: the first co_await reads the routine from this promise.
  routine->topHandle.promise().routine = routine.get();
  routine->current = routine->topHandle;
  routines_.push_back(routine);
  // A sequence without waits ends here and may be swept from the list at once. The local shared
  // pointer keeps the routine alive until the handle is made.
  Run(*routine);
  return SequenceHandle(routine);
}

void SequenceScheduler::Run(detail::Routine& routine) {
  ++passDepth_;
  Guarded(routine.owner, "sequence", [&] {
    routine.current.resume();
    // An exception that left the outermost coroutine was stored in its promise. It is thrown again
    // here so that it passes through Guarded with the owner's name on it.
    if (routine.finished && routine.topHandle.promise().error)
      std::rethrow_exception(routine.topHandle.promise().error);
  });
  if (--passDepth_ == 0) Sweep();
}

void SequenceScheduler::Stop(const SequenceHandle& handle) {
  // Only a flag: a sequence that stops itself runs on to its next wait and is then never resumed.
  if (auto r = handle.routine_.lock()) r->stopped = true;
  if (passDepth_ == 0) Sweep();
}

void SequenceScheduler::StopOwnedBy(const Component& owner) {
  for (auto& r : routines_)
    if (r->owner == &owner) r->stopped = true;
  if (passDepth_ == 0) Sweep();
}

void SequenceScheduler::StopAll() {
  for (auto& r : routines_) r->stopped = true;
  if (passDepth_ == 0) Sweep();
}

void SequenceScheduler::ResumeFrame() { Resume(WaitClock::NextFrame); }
void SequenceScheduler::ResumeFixedStep() { Resume(WaitClock::FixedStep); }
void SequenceScheduler::ResumeEndOfFrame() { Resume(WaitClock::EndOfFrame); }

void SequenceScheduler::Resume(WaitClock phase) {
  ++passDepth_;
  const long frame = Time::frameCount();
  // Sequences started during this pass lie past count and are not visited. Indices below it stay
  // valid because Sweep waits for the outermost pass to end.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Hold the routine: a step may start new sequences and grow the list.
    std::shared_ptr<detail::Routine> r = routines_[i];
    if (r->finished || r->stopped || r->ownerLife.expired()) continue;
    bool due = false;
    switch (r->clock) {
      case WaitClock::NextFrame:
        // A wait begun in frame 10 is first due in frame 11, even if the pass of frame 10 is still
        // to come.
        due = phase == WaitClock::NextFrame && frame > r->sinceFrame;
        break;
      case WaitClock::GameTime:
        // A 0.3f wait begun at 1.0 has until near 1.3000000119, so a clock at exactly 1.3 would
        // miss it without the slack.
        due = phase == WaitClock::NextFrame && frame > r->sinceFrame && TimeDriver::FrameTime() + TimeDriver::kDueSlack >= r->until;
        break;
      case WaitClock::RealTime:
        due = phase == WaitClock::NextFrame && frame > r->sinceFrame && Time::unscaledTime() + TimeDriver::kDueSlack >= r->until;
        break;
      case WaitClock::Until:
        if (phase == WaitClock::NextFrame && frame > r->sinceFrame)
          Guarded(r->owner, "sequence condition", [&] { due = r->predicate(); });
        break;
      case WaitClock::FixedStep:
        // A wait begun inside step 7 notes 7, so the pass after step 7 leaves it and the one after
        // step 8 takes it.
        due = phase == WaitClock::FixedStep && Time::fixedStepCount() > r->sinceStep;
        break;
      case WaitClock::EndOfFrame:
        // Needs no frame check: a wait begun earlier in the frame ends in this same frame, and one
        // begun during this pass is not visited again until the next.
        due = phase == WaitClock::EndOfFrame;
        break;
      case WaitClock::None:
        break;
    }
    if (due) Run(*r);
  }
  if (--passDepth_ == 0) Sweep();
}

void SequenceScheduler::Sweep() {
  // Erasing a routine destroys its suspended frame and runs the destructors of that frame's
  // locals.
  std::erase_if(routines_, [](const auto& r) { return r->finished || r->stopped || r->ownerLife.expired(); });
}

std::size_t SequenceScheduler::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->finished && !r->stopped; }));
}

}  // namespace kb
