#pragma once
// The vehicle's shared data assets: loaded on first request and kept by the resource
// cache. A missing or malformed asset is logged once with its reason and shared as the
// type's defaults, so the vehicle still drives.
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/core/Resources.h"

namespace kb {

template <class T>
Ref<T> LoadSharedAsset(std::string_view path) {
  return Ref<T>(Resources::Load<T>(path));
}

}  // namespace kb
