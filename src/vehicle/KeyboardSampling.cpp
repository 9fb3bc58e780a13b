#include "vehicle/KeyboardDriving.h"

namespace kb {

namespace {

// Until the game has an input layer to read, the keyboard reads as untouched.
KeyboardFrame UntouchedKeyboard(const Tolv_Settings&) { return {}; }

KeyboardSampler& Sampler() {
  static KeyboardSampler sampler = &UntouchedKeyboard;
  return sampler;
}

}  // namespace

KeyboardFrame SampleKeyboard(const Tolv_Settings& settings) { return Sampler()(settings); }

void SetKeyboardSampler(KeyboardSampler sampler) { Sampler() = sampler ? sampler : &UntouchedKeyboard; }

}  // namespace kb
