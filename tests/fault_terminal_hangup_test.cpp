// The terminal goes away (its window is closed) while demostart's dialog is
// open: demostart ends and starts no game.
#include <signal.h>

#include <gtest/gtest.h>

#include "demostart_on_terminal.h"
#include "test_support.h"

namespace {

using testing_support::DemostartOnTerminal;
using testing_support::fileExists;
using testing_support::TempDir;
using testing_support::writeFile;

struct HangUpCase {
  const char* name;
  bool ignoreHangUp;
  int status;
};

TEST(TerminalHangUp, WhileTheDialogIsOpenEndsDemostartWithoutAGame) {
  const HangUpCase cases[] = {
      // The hang-up signal ends it, after the terminal's restore.
      {"hang-up signal", false, 128 + SIGHUP},
      // Under nohup the lost terminal reads as Esc: the dialog is cancelled.
      {"hang-up signal ignored", true, 0},
  };
  for (const HangUpCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeFile(dir.file("DEMO1.LMP"), "demo");
    DemostartOnTerminal demostart({dir.path(), {"DEMOSTART_DOOM=touch game-started"}, c.ignoreHangUp});
    ASSERT_TRUE(demostart.waitFor("DEMO-START")) << demostart.output();
    demostart.hangUp();
    EXPECT_EQ(demostart.waitForEnd(), c.status);
    EXPECT_FALSE(fileExists(dir.file("game-started")));
  }
}

}  // namespace
