#pragma once
// Something a canvas draws: an Image or a Text. Graphics are drawn in hierarchy order
// (a parent before its children, earlier siblings first), so later ones sit on top and
// take the pointer first.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/RectTransform.h"

namespace kb {

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;  // takes pointers; false lets them through to what is below

  RectTransform& rectTransform() const;
  // The colour a Selectable's state puts over this graphic (pressed, disabled ...).
  Color tint = Color::White();

  // Appends this graphic's triangles; `alpha` is the product of the CanvasGroups above.
  virtual void Populate(DrawList2D& list, float alpha) = 0;

  // A graphic coming or going changes what the canvases show and what takes pointers.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  Color DrawColor(float alpha) const;
};

}  // namespace kb
