/*
 * Sets locale variables in the test process's own environment and asks for the mode of descriptor
 * -1, which is no terminal, so only utf8 can turn true.
 */
#include "console_mode.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace dos {
namespace {

TEST(ConsoleMode, DetectsTheLocaleAndNoColor) {
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  EXPECT_TRUE(detectConsoleMode(-1).utf8);
  setenv("LC_ALL", "C", 1);
  EXPECT_FALSE(detectConsoleMode(-1).utf8);
  setenv("LC_ALL", "", 1);  // set but empty counts as unset
  setenv("LC_CTYPE", "en_US.utf8", 1);
  EXPECT_TRUE(detectConsoleMode(-1).utf8);
  unsetenv("LC_ALL");
  unsetenv("LC_CTYPE");
  EXPECT_FALSE(detectConsoleMode(-1).terminal);
  EXPECT_FALSE(detectConsoleMode(-1).colour);
}

}  // namespace
}  // namespace dos
