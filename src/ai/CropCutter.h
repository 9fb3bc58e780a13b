#pragma once
// CropCutter: on a harvester's header, cuts the crops its object's BoxCollider reaches, each
// physics step, in every crop field of the scene. The collider stays what it is (solid, part
// of the harvester's body); the cutting needs no contact with it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace kb {

class BoxCollider;
class CropField;

class CropCutter final : public Component {
 public:
  void Start() override;
  void FixedUpdate() override;

 private:
  Ref<BoxCollider> box_;
  std::vector<Ref<CropField>> fields_;
};

}  // namespace kb
