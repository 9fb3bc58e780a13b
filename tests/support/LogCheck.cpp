/*
 * Fails a test that logs an error it did not declare, or declares one that is never logged. A
 * listener captures the log while each test runs and compares the errors with the declared pieces
 * when it ends. ExpectErrors reaches that listener through `installed`, so it does nothing until
 * InstallLogCheck has run.
 */
#include "kb_testing/LogCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace kb::testing {
namespace {

// Fails the test from OnTestEnd: listeners hear OnTestEnd in reverse order, so this runs
// before the result printer and the failure still counts for the test that caused it.
class LogCheck final : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    expected_.clear();
    capture_ = std::make_unique<Log::Capture>();
  }

  void OnTestEnd(const ::testing::TestInfo&) override {
    if (!capture_) return;
    const std::vector<std::string> errors = capture_->errors();
    capture_.reset();
    std::vector<bool> seen(expected_.size(), false);
    std::string undeclared;
    for (const std::string& line : errors) {
      bool declared = false;
      // The loop goes on after a match, so one line can satisfy several pieces: "disk full" marks
      // both "disk" and "full" as seen.
      for (std::size_t i = 0; i < expected_.size(); ++i)
        if (line.find(expected_[i]) != std::string::npos) declared = seen[i] = true;
      if (!declared) undeclared += "\n  " + line;
    }
    if (!undeclared.empty())
      ADD_FAILURE() << "error lines the test did not declare (kb::testing::ExpectErrors):" << undeclared;
    for (std::size_t i = 0; i < expected_.size(); ++i)
      if (!seen[i]) ADD_FAILURE() << "declared error never logged: \"" << expected_[i] << '"';
    expected_.clear();
  }

  void Expect(std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) expected_.emplace_back(piece);
  }

 private:
  std::unique_ptr<Log::Capture> capture_;
  std::vector<std::string> expected_;
};

LogCheck* installed = nullptr;

}  // namespace

// Call this from within the test, since the list is emptied when each test starts.
void ExpectErrors(std::initializer_list<std::string_view> pieces) {
  if (installed) installed->Expect(pieces);
}

void InstallLogCheck() {
  auto check = std::make_unique<LogCheck>();
  // Only a borrowed pointer: the listener list takes ownership of the object below.
  installed = check.get();
  ::testing::UnitTest::GetInstance()->listeners().Append(check.release());
}

}  // namespace kb::testing
