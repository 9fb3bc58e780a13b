#pragma once
// CPU particles (smoke, dust, sparks, flames): emitted from a cone along the object's
// forward at rateOverTime per second while emitting, moving in world space under
// gravity, growing toward endSize and fading out over their life. Drawn as quads
// facing the camera with `material` (a soft additive-free puff when none is set).
#include <memory>
#include <random>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace kb {

class ParticleSystem final : public Component {
 public:
  struct MainModule {
    float duration = 5.0f;       // s of emission per cycle
    bool loop = true;
    float startLifetime = 5.0f;  // s
    float startSpeed = 5.0f;     // m/s along the emission direction
    float startSize = 1.0f;      // m
    Color startColor = Color::White();
    float gravityModifier = 0.0f;  // × 9.81 m/s² downward
    int maxParticles = 1000;
    bool playOnAwake = true;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
  };
  struct ShapeModule {
    float angle = 25.0f;   // half-angle of the emission cone, degrees
    float radius = 1.0f;   // m, radius of the cone's base
  };
  struct LifetimeModule {
    float endSize = 1.0f;   // size at death as a multiple of the start size
    float endAlpha = 0.0f;  // alpha at death as a multiple of the start alpha
  };

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  LifetimeModule overLifetime;
  std::shared_ptr<Material> material;

  void Play();
  // Stops emitting; the live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emittingCycle_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Rebuilds the quads for a camera with these right and up directions.
  const Mesh& BuildMesh(const Vec3& cameraRight, const Vec3& cameraUp);
  const Material& drawMaterial() const;

 private:
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age;
    float lifetime;
    float size;
    Color color;
  };
  void Spawn();

  std::vector<Particle> particles_;
  std::mt19937 random_{0x6b65726bu};
  float emitDebt_ = 0.0f;  // fractional particles owed to the emission rate
  float cycleTime_ = 0.0f;
  bool playing_ = false;
  bool emittingCycle_ = false;
  bool wokeOnce_ = false;
  std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>("Particles");
};

}  // namespace kb
