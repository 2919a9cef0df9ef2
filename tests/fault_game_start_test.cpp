// A game that cannot be started: the shell says why on the terminal, and
// demostart ends as after any game, with status 0.
#include <gtest/gtest.h>

#include "demostart_on_terminal.h"
#include "test_support.h"

namespace {

using testing_support::DemostartOnTerminal;
using testing_support::TempDir;
using testing_support::writeFile;

TEST(GameStart, AMissingGameIsReportedByTheShellAndDemostartEndsWithZero) {
  TempDir dir;
  writeFile(dir.file("DEMO1.LMP"), "demo");
  DemostartOnTerminal demostart({dir.path(), {"DEMOSTART_DOOM=/nonexistent/doom"}});
  ASSERT_TRUE(demostart.waitFor("DEMO-START")) << demostart.output();
  demostart.type("DEMO1.LMP\r");
  EXPECT_TRUE(demostart.waitFor("/nonexistent/doom: not found")) << demostart.output();
  EXPECT_EQ(demostart.waitForEnd(), 0);
}

}  // namespace
