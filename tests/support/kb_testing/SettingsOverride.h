#pragma once
// A test's own changes to the shared vehicle settings, undone when it ends.
#include "vehicle/Tolv_Settings.h"

namespace kb::testing {

// Changes the shared settings for one test and puts them back after it.
class SettingsOverride {
 public:
  SettingsOverride() : saved_(Tolv_Settings::Authoring()) {}
  ~SettingsOverride() { Tolv_Settings::Authoring() = saved_; }
  SettingsOverride(const SettingsOverride&) = delete;
  SettingsOverride& operator=(const SettingsOverride&) = delete;
  Tolv_Settings* operator->() { return &Tolv_Settings::Authoring(); }

 private:
  Tolv_Settings saved_;
};

}  // namespace kb::testing
