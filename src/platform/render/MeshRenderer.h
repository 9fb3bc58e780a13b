#pragma once
// A mesh on a game object (MeshFilter) and its drawing (MeshRenderer): one material per
// sub-mesh, drawn while the renderer is enabled on an active object.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace kb {

class MeshFilter final : public Component {
 public:
  std::shared_ptr<Mesh> sharedMesh;
  // This object's own mesh: copied from the shared one the first time it is asked for,
  // so editing it (dents) leaves other objects alone.
  Mesh* mesh();

 private:
  bool ownsMesh_ = false;
};

class MeshRenderer final : public Component {
 public:
  std::vector<std::shared_ptr<Material>> sharedMaterials;
  bool castShadows = true;
  bool receiveShadows = true;
  // A lighter stand-in drawn instead once the object is far away (LevelOfDetail.h); a
  // stand-in without a mesh draws nothing there (a detail too small to see).
  struct StandIn {
    std::shared_ptr<Mesh> mesh;
    // None: the stand-in wears the renderer's own materials, one a sub-mesh as the full mesh
    // has them, so what the game sets there (a livery, a lit lamp) shows far away too.
    std::vector<std::shared_ptr<Material>> materials;
    // The size, in metres, the swap distance is judged on; 0: the object's own radius.
    // An object built of repeated parts swaps by the size of a part.
    float size = 0.0f;
    // Above 0: the stand-in shows too once the object's box spans less than this share of
    // the screen, however near it is (LevelOfDetail.h).
    float smallShare = 0.0f;
    // A lighter one still, for farther away: it takes over by its own size and share, once
    // this one shows (ground seen across a valley, a field past where its tufts can be told).
    std::shared_ptr<StandIn> farther{};
    // When set, the full mesh shows only to a viewer inside this box (in the object's own
    // frame), however near: a cabin's furnishings, whole from within and plain from outside.
    std::optional<Bounds> fullWithin{};
    // Above 0: nothing at all is drawn once the box spans less than this share of the
    // screen (a figure too small to make out).
    float hiddenShare = 0.0f;
  };
  std::optional<StandIn> standIn;
  // A box, in the object's own frame, that the object fills solid (a building's shell):
  // the renderer skips what it hides. Only for objects closed all round.
  std::optional<Bounds> solidBox;

  // The first material (content usually has one).
  Material* sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0].get(); }
  void SetMaterial(std::shared_ptr<Material> material) { sharedMaterials = {std::move(material)}; }
  // This renderer's own copy of material `index`, made on first use (a lamp's glow, a
  // bus's paint) so changing it leaves other objects alone.
  Material* material(std::size_t index = 0);
  // The world box around the drawn mesh (empty without a mesh).
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderService;  // keeps how far down the stand-ins it showed last
  std::vector<bool> ownsMaterial_;
  int standInsShown_ = 0;
};

}  // namespace kb
