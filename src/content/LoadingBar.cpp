/*
 * Advances the fill by each frame's share of `seconds`: at 3 s, a 0.03 s frame adds 0.01.
 */
#include "content/LoadingBar.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace kb::content {

void LoadingBar::OnEnable() { fill->fillAmount = 0.f; }

void LoadingBar::Update() {
  if (seconds <= 0.f) {
    fill->fillAmount = 1.f;
    return;
  }
  fill->fillAmount = std::min(1.f, fill->fillAmount + Time::deltaTime() / seconds);
}

}  // namespace kb::content
