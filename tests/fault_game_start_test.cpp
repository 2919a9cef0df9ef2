// A game that cannot be started: the shell says why on the terminal, then
// demostart names the command and ends with the shell's status; the
// terminal has its modes back.
#include <gtest/gtest.h>

#include "demostart_on_terminal.h"
#include "test_support.h"

namespace {

using testing_support::DemostartOnTerminal;
using testing_support::TempDir;
using testing_support::writeFile;

TEST(GameStart, AGameThatCannotBeFoundOrRunIsNamedAndEndsWithTheShellsStatus) {
  struct Case {
    std::string command;
    std::string shellSays;
    std::string weSay;
    int status;
  };
  TempDir games;
  writeFile(games.file("doom"), "#!/bin/sh\n");  // not executable
  const Case cases[] = {
      {"/nonexistent/doom", "sh: 1: /nonexistent/doom: not found\r\n",
       "demostart: /nonexistent/doom: the shell found no such command (status 127)\r\n", 127},
      {games.file("doom"), "sh: 1: " + games.file("doom") + ": Permission denied\r\n",
       "demostart: " + games.file("doom") + ": the shell could not run it (status 126)\r\n", 126},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    TempDir dir;
    writeFile(dir.file("DEMO1.LMP"), "demo");
    DemostartOnTerminal demostart({dir.path(), {"DEMOSTART_DOOM=" + c.command}});
    ASSERT_TRUE(demostart.waitFor("DEMO-START")) << demostart.output();
    demostart.type("DEMO1.LMP\r");
    EXPECT_TRUE(demostart.waitFor(c.shellSays + c.weSay)) << demostart.output();
    EXPECT_EQ(demostart.waitForEnd(), c.status);
    EXPECT_TRUE(dos::sameModes(demostart.modes(), demostart.modesBefore()));
  }
}

}  // namespace
