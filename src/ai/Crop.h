#pragma once
// Crop: a patch of plants in a crop field, standing for a box on its object. Cut (by the
// harvester's header, through its CropField), it switches on and plays its own animation and
// is taken away a second later; nothing else touches it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace kb {

class Crop final : public Component {
 public:
  Vec3 size{1.f};    // m, the patch's box, full edge lengths
  Vec3 center{0.f};  // the box's centre on the crop's object

  // Once: a crop that is already going stays as it is.
  void Cut();
  bool isCut() const { return cut_; }

 private:
  Sequence Harvest();
  bool cut_ = false;
};

}  // namespace kb
