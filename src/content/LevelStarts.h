#pragma once
// Where the bus starts in each level: assets/levels/LevelStarts.json, one entry per level
// in level order, a ground position and a heading (degrees about y, 0 facing +z).
#include <array>
#include <vector>

#include "platform/core/Resources.h"

namespace kb::content {

struct LevelStart {
  std::array<float, 3> position{0.f, 0.f, 0.f};  // m
  float heading = 0.f;                           // degrees
};
KB_JSON_READER(LevelStart);

struct LevelStarts {
  std::vector<LevelStart> starts;
};
KB_JSON_READER(LevelStarts);

}  // namespace kb::content
