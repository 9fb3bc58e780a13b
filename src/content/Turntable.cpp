/*
 * Scales the turn by frame time, so speed ignores frame rate.
 */
#include "content/Turntable.h"

#include "platform/core/Time.h"

namespace kb::content {

void Turntable::Update() { transform().Rotate({0.f, degreesPerSecond * Time::deltaTime(), 0.f}); }

}  // namespace kb::content
