// A separate process that uses the preference store, so tests can restart or kill its writer:
//   kb_prefs_probe DIR set KEY INT          writes and exits
//   kb_prefs_probe DIR get KEY              prints the value (or "absent")
//   kb_prefs_probe DIR set-and-wait KEY INT writes, prints "written", then waits to be killed
//   kb_prefs_probe DIR set-when KEY INT GO  opens the store once the file GO exists, then writes
// Exit status 3: the store could not be opened; 4: it opened in memory, not on the file.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  kb::Log::SetConsole(false);
  const std::string command = argv[2];
  const std::string key = argv[3];
  if (command == "set-when") {
    if (argc < 6) return 2;
    while (access(argv[5], F_OK) != 0) usleep(1000);
  }
  if (!kb::Prefs::Open(argv[1])) {
    std::fprintf(stderr, "%s\n", kb::Prefs::NotSavedReason().c_str());
    return 3;
  }
  if (kb::Prefs::FilePath().empty()) return 4;
  if (command == "get") {
    if (kb::Prefs::HasKey(key))
      std::printf("%d\n", kb::Prefs::GetInt(key));
    else
      std::printf("absent\n");
    return 0;
  }
  if (argc < 5) return 2;
  kb::Prefs::SetInt(key, std::stoi(argv[4]));
  if (command == "set" || command == "set-when") return 0;
  std::printf("written\n");
  std::fflush(stdout);
  for (;;) pause();
}
