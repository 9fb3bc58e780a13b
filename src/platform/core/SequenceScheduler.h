#pragma once
// Runs the sequences of one scene at their points of the frame. Engine-internal.
#include <memory>
#include <vector>

#include "platform/core/Sequence.h"

namespace kb {

class Component;

class SequenceScheduler {
 public:
  SequenceScheduler() = default;
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;
  ~SequenceScheduler();

  // Runs `sequence` at once up to its first wait.
  SequenceHandle Start(Component& owner, Sequence sequence);
  void Stop(const SequenceHandle& handle);
  void StopOwnedBy(const Component& owner);
  void StopAll();

  // The frame's points: after Update, after each fixed step, after drawing.
  void ResumeFrame();
  void ResumeFixedStep();
  void ResumeEndOfFrame();

  std::size_t runningCount() const;

 private:
  void Run(detail::Routine& routine);
  void Resume(WaitClock phase);
  void Sweep();

  std::vector<std::shared_ptr<detail::Routine>> routines_;
  int passDepth_ = 0;
};

}  // namespace kb
