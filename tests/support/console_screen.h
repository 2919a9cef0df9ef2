#pragma once
// What a small tool shows on a console, for the tests that run it in process.
#include <gtest/gtest.h>

#include <string>

#include "console.h"
#include "test_support.h"

namespace testing_support {

// Everything run (runCatexport, runScriptconv) shows on a console of mode,
// run in dir; it must end with status 0.
inline std::string shownOnConsole(const std::string& dir, dos::ConsoleMode mode, int (*run)(dos::Console&)) {
  const WorkingDirectory here(dir);
  return writtenTo([&](int fd) {
    dos::Console console(fd, mode);
    EXPECT_EQ(run(console), 0);
  });
}

}  // namespace testing_support
