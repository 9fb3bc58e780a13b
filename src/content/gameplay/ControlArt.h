#pragma once
// The touch controls' pictures, drawn in code as white shapes with soft edges on a clear
// ground, so an Image's colour tints them and its alpha fades them.
#include <memory>

namespace kb {
class Texture;
}

namespace kb::content::art {

std::shared_ptr<Texture> Disc();
std::shared_ptr<Texture> Ring();  // a thick outline of the disc
// A three-spoke steering wheel seen from the driver's seat, its top marked.
std::shared_ptr<Texture> SteeringWheel();
// A rounded plate, and the same plate with crosswise grooves cut through it: a pedal's tread.
std::shared_ptr<Texture> Plate();
std::shared_ptr<Texture> Pedal();
// A camera seen from the side of its lens: the view button.
std::shared_ptr<Texture> Camera();
// A solid triangle pointing left; turn the image half round for right.
std::shared_ptr<Texture> ArrowLeft();

}  // namespace kb::content::art
