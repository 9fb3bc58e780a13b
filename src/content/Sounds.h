#pragma once
// The game's sounds by name, from assets/sounds/<name>.wav.
#include <memory>
#include <string_view>

namespace kb {
class AudioClip;
}

namespace kb::content {

// The clip, loaded once and shared. A missing or unreadable file is logged and stands in
// as a short silence, so the scene still plays (and its sources still report playing).
std::shared_ptr<AudioClip> Sound(std::string_view name);

}  // namespace kb::content
