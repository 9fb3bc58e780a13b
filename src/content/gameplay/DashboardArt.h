#pragma once
// The dashboard's pictures, drawn once in code: white shapes on transparent ground, so the
// images they sit on colour them.
#include <memory>

namespace kb {
class Texture;
}  // namespace kb

namespace kb::content::dashboard_art {

// A gauge's face: a bright bezel ring round a dark dial.
std::shared_ptr<Texture> DialFace();
// A needle pointing up from its pivot near the bottom, tapering to a point.
std::shared_ptr<Texture> Needle();
// A round cap for the needle's pivot.
std::shared_ptr<Texture> Disc();
// A warning lamp's frame: a rounded rectangle outline.
std::shared_ptr<Texture> LampFrame();
// A turn-signal arrow pointing left.
std::shared_ptr<Texture> ArrowLeft();
// The headlight symbol: a lamp with its beams to the left.
std::shared_ptr<Texture> Headlight();

}  // namespace kb::content::dashboard_art
