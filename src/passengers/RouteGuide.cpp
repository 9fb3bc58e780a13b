#include "passengers/RouteGuide.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace kb {
namespace {
// The beam is kept at least this share of its distance from the camera wide: under three
// pixels at the chase camera's field of view when the scene is drawn at three quarters of
// 720 lines, so it never falls between the pixels the rasteriser samples.
constexpr float kBeamWidthShare = 0.005f;
constexpr float kBeamWidth = 0.12f;  // metres, near to
}  // namespace

// The labels' strings get room for their longest line up front, so writing a new distance
// or announcement into them never grows them during the drive.
void RouteGuide::Start() {
  const auto longest = [](const std::vector<std::string>& names) {
    std::size_t n = 0;
    for (const std::string& name : names) n = std::max(n, name.size());
    return n;
  };
  constexpr std::size_t kFormatRoom = 32;  // the fixed words, the separator and the distance's digits
  nextStop->text.reserve(longest(stationNames) + kFormatRoom);
  subtitle->text.reserve(longest(announcementNames) + kFormatRoom);
}

int RouteGuide::NextStation() const {
  for (std::size_t i = 0; i < stations.size(); ++i)
    if (stations[i] && stations[i]->activeSelf()) return static_cast<int>(i);
  return -1;
}

void RouteGuide::LateUpdate() {
  ShowSubtitle();
  const int next = NextStation();
  const bool guiding = next >= 0 && bus->activeInHierarchy();
  beacon->SetActive(guiding);
  arrow->SetActive(guiding);
  if (!guiding) {
    nextStop->text.clear();
    return;
  }
  const Vec3 target = stations[static_cast<std::size_t>(next)]->transform().position();
  const Vec3 from = bus->transform().position();
  const float bob = 0.4f * std::sin(Time::time() * 2.f);
  beacon->transform().SetPosition(target + Vec3(0.f, 7.f + bob, 0.f));
  beacon->transform().SetRotation(Euler(0.f, Time::time() * 60.f, 0.f));
  if (beam && Camera::main() != nullptr) {
    const float seen = glm::length(beacon->transform().position() - Camera::main()->transform().position());
    const float width = std::max(kBeamWidth, seen * kBeamWidthShare);
    beam->transform().SetLocalScale({width, beam->transform().localScale().y, width});
  }
  const Vec3 toward{target.x - from.x, 0.f, target.z - from.z};
  arrow->transform().SetPosition(from + Vec3(0.f, 4.f, 0.f));
  if (glm::length(toward) > 0.5f) arrow->transform().SetRotation(LookRotation(glm::normalize(toward)));
  const std::string& name = next < static_cast<int>(stationNames.size()) ? stationNames[static_cast<std::size_t>(next)] : "";
  // Written into the label's own string, so a frame's new distance reuses its memory.
  nextStop->text.clear();
  fmt::format_to(std::back_inserter(nextStop->text), "NEXT STOP  {}  \u00b7  {} m", name,
                 static_cast<int>(std::round(glm::length(toward))));
}

void RouteGuide::ShowSubtitle() {
  subtitle->text.clear();
  if (!voice->isPlaying()) return;
  for (std::size_t i = 0; i < announcements.size() && i < announcementNames.size(); ++i) {
    if (announcements[i] != voice->clip) continue;
    subtitle->text.clear();
    fmt::format_to(std::back_inserter(subtitle->text), "\u00bb  Next stop: {}  \u00ab", announcementNames[i]);
  }
}

}  // namespace kb
