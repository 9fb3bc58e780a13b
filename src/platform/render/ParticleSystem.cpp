/*
 * Simulates particles on the CPU and turns them into camera-facing quads. Update emits what the
 * rate owes through Emit and Spawn, then ages, moves and removes particles in one list; BuildMesh
 * later reads that list to write the quads. Two flags steer it: one says the system is playing,
 * the other that its cycle still emits, so a one-shot system plays on until its last particle
 * dies. RenderService calls BuildMesh while the system is enabled and has particles.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/RenderService.h"

namespace kb {
namespace {

// A soft round puff, white with alpha falling off toward the edge.
std::shared_ptr<Material> DefaultParticleMaterial() {
  // Built on first use and shared by the systems without a material of their own; being static, it
  // outlives the reference drawMaterial returns.
  static std::shared_ptr<Material> material = [] {
    constexpr int n = 64;
    auto texture = std::make_shared<Texture>("ParticlePuff", n, n, Color::White());
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        const float dx = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f;
        const float dy = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;
        // Capped at 1 so the corners stay clear: at a distance of 1.4 the squared falloff below
        // would rise again to 0.16.
        const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
        texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, (1.0f - d) * (1.0f - d)});
      }
    }
    texture->wrap = TextureWrap::Clamp;
    auto m = std::make_shared<Material>("Particle", ShaderKind::Unlit);
    m->blend = BlendMode::Alpha;
    m->mainTexture = texture;
    return m;
  }();
  return material;
}

}  // namespace

void ParticleSystem::Awake() {
  // Room for the most particles up front, in the list and in the mesh of their quads: a
  // system that first emits mid-drive (wheel smoke on a kerb, a car's exhaust) grows
  // neither during play.
  const auto most = static_cast<std::size_t>(std::max(0, main.maxParticles));
  particles_.reserve(most);
  // Four corners and six indices a particle, as BuildMesh writes them.
  mesh_->MarkDynamic(most * 4, most * 6);
}

void ParticleSystem::OnEnable() {
  scene().Service<RenderService>().Add(*this);
  // playOnAwake counts on the first enable alone; enabling again resumes whatever state the system
  // was left in.
  if (!wokeOnce_) {
    wokeOnce_ = true;
    if (main.playOnAwake) Play();
  }
}

void ParticleSystem::OnDisable() { scene().Service<RenderService>().Remove(*this); }

void ParticleSystem::Play() {
  if (!playing_) {
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
  }
  playing_ = true;
  emittingCycle_ = true;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  emittingCycle_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  // At the limit the particle is dropped, not postponed: Update has already taken it off the debt.
  if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // A random direction inside the cone and a start point on its base, in object space.
  const float spin = unit(random_) * glm::two_pi<float>();
  const float tilt = std::sqrt(unit(random_)) * glm::radians(std::clamp(shape.angle, 0.0f, 90.0f));
  const Vec3 localDir{std::sin(tilt) * std::cos(spin), std::sin(tilt) * std::sin(spin), std::cos(tilt)};
  // The square root spreads starts evenly over the disc: a draw of 0.25 gives half the radius,
  // which encloses a quarter of the area.
  const float r = std::sqrt(unit(random_)) * shape.radius;
  // Uses the same spin as the direction, so particles fan outward from the axis instead of
  // crossing it.
  const Vec3 localPos{r * std::cos(spin), r * std::sin(spin), 0.0f};
  const Transform& t = transform();
  // The lifetime is kept above zero because BuildMesh divides by it.
  particles_.push_back({t.TransformPoint(localPos), t.TransformDirection(localDir) * main.startSpeed, 0.0f,
                        std::max(main.startLifetime, 1e-3f), main.startSize, main.startColor});
}

void ParticleSystem::Update() {
  const float dt = Time::deltaTime();
  // Emit first, so a particle born this frame has moved by the time it is drawn.
  if (playing_ && emittingCycle_) {
    if (emission.enabled) {
      // The fraction carries over between frames: at 10 a second and 0.016 s a frame, the debt
      // reaches 1.12 on the seventh frame, emits one and keeps 0.12.
      emitDebt_ += emission.rateOverTime * dt;
      const int due = static_cast<int>(emitDebt_);
      emitDebt_ -= static_cast<float>(due);
      Emit(due);
    }
    cycleTime_ += dt;
    if (cycleTime_ >= main.duration) {
      // Keeps the overshoot, so 5.01 s into a 5 s cycle restarts at 0.01; the floor avoids a
      // remainder by zero.
      if (main.loop) cycleTime_ = std::fmod(cycleTime_, std::max(main.duration, 1e-3f));
      else emittingCycle_ = false;
    }
  }
  const Vec3 gravity{0.0f, -9.81f * main.gravityModifier, 0.0f};
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Removing the expired here keeps age / lifetime below 1 when BuildMesh reads it.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (playing_ && !emittingCycle_ && particles_.empty()) playing_ = false;
}

// Rewrites the same mesh on each call, so the returned quads hold until the next one.
const Mesh& ParticleSystem::BuildMesh(const Vec3& right, const Vec3& up) {
  const Mesh::Arrays mesh = mesh_->Rewrite();
  for (const Particle& p : particles_) {
    const float life = p.age / p.lifetime;
    // Half the side, since corners lie both ways from the centre: size 1 with endSize 3 at half
    // life is 2 m wide, giving 1 here.
    const float size = p.size * (1.0f + (overLifetime.endSize - 1.0f) * life) * 0.5f;
    const float alpha = p.color.a * (1.0f + (overLifetime.endAlpha - 1.0f) * life);
    // Taken before the corners are added, so the indices below point at this particle's own four.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const Vec3 r = right * size, u = up * size;
    mesh.vertices.insert(mesh.vertices.end(),
                         {p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u});
    const glm::vec4 c{p.color.r, p.color.g, p.color.b, alpha};
    mesh.colors.insert(mesh.colors.end(), 4, c);
    mesh.uv.insert(mesh.uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  mesh_->EndRewrite();
  return *mesh_;
}

const Material& ParticleSystem::drawMaterial() const { return material ? *material : *DefaultParticleMaterial(); }

}  // namespace kb
