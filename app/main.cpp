#include "platform/core/Log.h"

int main() {
  kb::Log::Info("Kerbside");
  return 0;
}
