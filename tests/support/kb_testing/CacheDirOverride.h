#pragma once
// Points the game's bake cache at a fresh temporary directory while it lives.
#include <cstdlib>
#include <optional>
#include <string>

#include "kb_testing/TempDir.h"

namespace kb::testing {

class CacheDirOverride {
 public:
  CacheDirOverride() {
    if (const char* old = std::getenv("XDG_CACHE_HOME")) saved_ = old;
    setenv("XDG_CACHE_HOME", dir_.path().c_str(), 1);
  }
  CacheDirOverride(const CacheDirOverride&) = delete;
  CacheDirOverride& operator=(const CacheDirOverride&) = delete;
  ~CacheDirOverride() {
    if (saved_) {
      setenv("XDG_CACHE_HOME", saved_->c_str(), 1);
    } else {
      unsetenv("XDG_CACHE_HOME");
    }
  }
  // Where the game's entries go.
  std::filesystem::path entries() const { return dir_.path() / "kerbside"; }

 private:
  TempDir dir_;
  std::optional<std::string> saved_;
};

}  // namespace kb::testing
