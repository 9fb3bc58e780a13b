#pragma once
// The vehicle's shared data assets: loaded on first request and kept by the resource
// cache. A missing or malformed asset is logged with its reason and gives an empty
// reference, so the reader that needs it fails its call as a content fault.
#include <string_view>

#include "platform/core/ContentFault.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"

namespace kb {

template <class T>
Ref<T> LoadSharedAsset(std::string_view path) {
  try {
    return Ref<T>(Resources::Load<T>(path));
  } catch (const ContentFault& fault) {
    Log::Error("{}", fault.what());
    return {};
  }
}

}  // namespace kb
