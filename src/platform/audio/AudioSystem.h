#pragma once
// The process's audio device, as an engine system: after each frame's drawing it moves
// every playing source and the listener, and lets the backend advance its clocks.
//
// With no system in the engine (a plain headless test), sources play on a shared null
// backend that tests can still ask what is playing.
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"

namespace kb {

class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  // The default output device, or the null backend when none opens or when headless.
  static std::unique_ptr<AudioBackend> OpenBackend(bool headless);

  AudioBackend& backend() { return *backend_; }
  void EndFrame() override;

  // The backend sources use now: the engine's audio system's, else the shared null one.
  static AudioBackend& Current();

 private:
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace kb
