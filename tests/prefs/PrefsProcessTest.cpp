// The store as seen across processes: a value outlives the process that wrote it, even one
// killed outright right after the write returned.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kb_testing/TempDir.h"

extern char** environ;

namespace {

using kb::testing::TempDir;

struct Child {
  pid_t pid = -1;
  int output = -1;  // the child's stdout
};

Child Spawn(const TempDir& dir, std::vector<std::string> args) {
  args.insert(args.begin(), {KB_PREFS_PROBE, dir.path().string()});
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int pipeEnds[2];
  EXPECT_EQ(pipe(pipeEnds), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  Child child;
  EXPECT_EQ(posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  child.output = pipeEnds[0];
  return child;
}

// Reads the child's output up to a newline (or its end).
std::string ReadLine(const Child& child) {
  std::string line;
  char c;
  while (read(child.output, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

int Wait(Child& child) {
  int status = 0;
  waitpid(child.pid, &status, 0);
  close(child.output);
  return status;
}

// Runs the probe to its end and returns its first line of output.
std::string RunProbe(const TempDir& dir, std::vector<std::string> args) {
  Child child = Spawn(dir, std::move(args));
  std::string line = ReadLine(child);
  const int status = Wait(child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "probe status " << status;
  return line;
}

TEST(PrefsProcess, ValuesSurviveARestart) {
  TempDir dir;
  EXPECT_EQ(RunProbe(dir, {"get", "UnLockedLevelsCity"}), "absent");
  RunProbe(dir, {"set", "UnLockedLevelsCity", "4"});
  RunProbe(dir, {"set", "UnLockedLevelsOffroad", "12"});
  RunProbe(dir, {"set", "UnLockedLevelsCity", "5"});
  EXPECT_EQ(RunProbe(dir, {"get", "UnLockedLevelsCity"}), "5");
  EXPECT_EQ(RunProbe(dir, {"get", "UnLockedLevelsOffroad"}), "12");
}

TEST(PrefsProcess, AWriteSurvivesKillingTheWriter) {
  TempDir dir;
  RunProbe(dir, {"set", "UnLockedLevelsCity", "3"});

  Child writer = Spawn(dir, {"set-and-wait", "UnLockedLevelsCity", "4"});
  ASSERT_EQ(ReadLine(writer), "written");
  kill(writer.pid, SIGKILL);
  const int status = Wait(writer);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  EXPECT_EQ(RunProbe(dir, {"get", "UnLockedLevelsCity"}), "4");
}

}  // namespace
