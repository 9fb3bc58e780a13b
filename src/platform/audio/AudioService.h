#pragma once
// The scene's audio sources and listener, kept up to date by the audio system.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/SceneService.h"

namespace kb {

class Scene;
class AudioSource;
class AudioListener;
class AudioBackend;

class AudioService final : public SceneService {
 public:
  explicit AudioService(Scene& /*scene*/) {}
  void Add(AudioSource& s) { sources_.push_back(&s); }
  void Remove(AudioSource& s) { std::erase(sources_, &s); }
  void Add(AudioListener& l) { listeners_.push_back(&l); }
  void Remove(AudioListener& l) { std::erase(listeners_, &l); }

  void Update(AudioBackend& backend, float dt);

 private:
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  glm::vec3 listenerLast_{0.0f};
  bool hasListenerLast_ = false;
};

}  // namespace kb
