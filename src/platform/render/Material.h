#pragma once
// How a surface is shaded. Materials are shared between renderers by pointer; changing
// one changes every object that uses it, and copying one makes an independent material.
//
// Colour names content may use: "_Color" (the main colour) and "_EmissionColor" (the
// glow, shown while the "_EMISSION" keyword is on); other names are kept and readable.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/Color.h"
#include "platform/render/Texture.h"

namespace kb {

enum class ShaderKind {
  Standard,  // lit by the scene's lights, shadowed
  Unlit,     // colour × texture × vertex colour, no lighting
  Sky,       // procedural sky drawn behind everything (RenderSettings::skybox)
};

enum class BlendMode {
  Opaque,
  Alpha,     // colour alpha × vertex alpha × texture alpha; drawn after opaques, back to front
  Additive,  // glows and flames
};

// The procedural sky: a gradient from the horizon up to the zenith and down to the
// ground, a sun disc with a halo, and optional drifting cloud bands.
struct SkyParams {
  Color zenith{0.22f, 0.45f, 0.85f, 1.0f};
  Color horizon{0.70f, 0.82f, 0.95f, 1.0f};
  Color ground{0.35f, 0.36f, 0.38f, 1.0f};
  glm::vec3 sunDirection{0.3f, 0.6f, 0.4f};  // toward the sun
  Color sunColor{1.0f, 0.96f, 0.85f, 1.0f};
  float sunSize = 0.04f;    // angular radius, radians
  float haze = 1.0f;        // how wide the horizon band is
  float clouds = 0.0f;      // 0 none .. 1 overcast
  Color cloudColor{1.0f, 1.0f, 1.0f, 1.0f};
};

class Material {
 public:
  explicit Material(std::string materialName = "Material", ShaderKind shaderKind = ShaderKind::Standard)
      : name(std::move(materialName)), shader(shaderKind) {}

  std::string name;
  ShaderKind shader;
  BlendMode blend = BlendMode::Opaque;
  Color color = Color::White();
  Color emissionColor = Color::Black();
  std::shared_ptr<Texture> mainTexture;
  glm::vec2 textureScale{1.0f};
  glm::vec2 textureOffset{0.0f};
  float smoothness = 0.3f;      // 0 matte .. 1 glossy highlight
  float metallic = 0.0f;        // 0 painted or plastic .. 1 bare metal
  bool useVertexColor = true;   // multiply by the mesh's colours (and their alpha)
  bool doubleSided = false;
  bool receiveFog = true;
  SkyParams sky;                // read by ShaderKind::Sky only

  void SetColor(std::string_view property, Color value);
  Color GetColor(std::string_view property) const;
  void EnableKeyword(std::string_view keyword) { keywords_.insert(std::string(keyword)); }
  void DisableKeyword(std::string_view keyword) { keywords_.erase(std::string(keyword)); }
  bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.contains(std::string(keyword)); }
  bool emissionEnabled() const { return IsKeywordEnabled("_EMISSION"); }
  bool transparent() const { return blend != BlendMode::Opaque; }

  // A stable per-material number for sorting draw batches.
  std::uintptr_t sortKey() const { return reinterpret_cast<std::uintptr_t>(this); }

 private:
  std::map<std::string, Color, std::less<>> otherColors_;
  std::set<std::string, std::less<>> keywords_;
};

}  // namespace kb
