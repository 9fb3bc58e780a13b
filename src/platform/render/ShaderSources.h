#pragma once
// The bodies of the renderer's shaders (see GlProgram for the dialect).
#include <string_view>

namespace kb::shaders {

inline constexpr int kMaxLights = 8;
// Bones one skinned draw can use (the size of the joint palette block).
inline constexpr int kMaxJoints = 128;

// Mesh attribute locations shared by every 3D shader.
enum Attribute : unsigned {
  kPosition = 0, kNormal = 1, kTangent = 2, kColor = 3, kUV = 4,
  kModel0 = 5,  // the per-instance model matrix takes 5, 6, 7 and 8
  kJoints = 9, kWeights = 10,
};

// Mesh vertex bodies (kMeshVertex, kSimpleVertex, kDepthVertex) follow kPlacement, which
// reads the instance matrix; put before it, kSkinnedDefine builds the skinned variant (joint
// palette applied) and kPlacedDefine the one for an object drawn alone, whose view
// uniforms are given in its own frame.
extern const std::string_view kSkinnedDefine;
extern const std::string_view kPlacedDefine;
extern const std::string_view kPlacement;

extern const std::string_view kMeshVertex;
// Lighting functions the lit fragment and the simple vertex bodies follow.
extern const std::string_view kLighting;
extern const std::string_view kLitFragment;
extern const std::string_view kSoftShadowsDefine;
// Put before kLitFragment, no shadow map is read: for what lies wholly off the sun's map, where
// every pixel would read it as lit.
extern const std::string_view kUnshadowedDefine;
// Put before kLighting, light without highlights (the per-vertex lighting of the lowest levels).
extern const std::string_view kMatteDefine;
// Put before kLighting, the sun alone (the first light, when it is directional) and no others.
extern const std::string_view kSunOnlyDefine;
extern const std::string_view kSimpleVertex;
extern const std::string_view kSimpleFragment;
extern const std::string_view kUnlitFragment;
extern const std::string_view kDepthVertex;
extern const std::string_view kDepthFragment;
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;
extern const std::string_view kPostVertex;
extern const std::string_view kAntialiasFragment;
extern const std::string_view kUpscaleFragment;
extern const std::string_view kOverlayVertex;
extern const std::string_view kOverlayFragment;

}  // namespace kb::shaders
