// The settings tests' program: a start as a child process runs that
// child's body (child_process.h); any other start runs the tests.

#include <gtest/gtest.h>

#include "tests/settings/child_process.h"

int main(int argc, char** argv) {
  if (const auto code = tallyvon::testing::runChildFromCommandLine(argc, argv)) return *code;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
