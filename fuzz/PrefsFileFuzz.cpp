// The preference file lives on the player's disk and may be damaged in any way: opening it
// must either use it or move it aside and start fresh, and the store must work afterwards.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path dir = [] {
    kb::Log::SetConsole(false);
    return std::filesystem::temp_directory_path() / ("kerbside-fuzz-prefs-" + std::to_string(::getpid()));
  }();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "prefs.sqlite", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                              static_cast<std::streamsize>(size));
  kb::Prefs::Open(dir);
  kb::Prefs::GetInt("UnLockedLevelsCity");
  kb::Prefs::GetString("savedSceneBeforePromotion");
  kb::Prefs::SetInt("UnLockedLevelsCity", 3);
  if (kb::Prefs::GetInt("UnLockedLevelsCity") != 3) std::abort();
  kb::Prefs::Close();
  std::filesystem::remove_all(dir);
  return 0;
}
