#pragma once
// Every test runs with the log captured; an error line the test did not declare fails it.
// A test that means to cause errors declares them, by a piece of each line, before or after
// causing them:
//
//   kb::testing::ExpectErrors({"missing reference", "unknown field 'wheelz'"});
//
// Each declared piece must turn up in at least one error line (a declared error that no
// longer happens is a test that no longer tests what it says), and every error line must
// hold one of the pieces. Plain messages are never checked.
#include <initializer_list>
#include <string_view>

namespace kb::testing {

void ExpectErrors(std::initializer_list<std::string_view> pieces);

// Installed once by the test programs' main.
void InstallLogCheck();

}  // namespace kb::testing
