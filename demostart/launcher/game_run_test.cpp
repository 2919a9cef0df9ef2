#include "game_run.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace dos {
namespace {

using testing_support::readFile;
using testing_support::TempDir;

TEST(GameCommand, NamesTheGameAndQuotesThePath) {
  struct Case {
    bool secondGame;
    std::string path;
    std::string prefix;
    std::string command;
  };
  const Case cases[] = {
      {false, "/doom/demo1.lmp", "", "doom -playdemo '/doom/demo1.lmp'"},
      {true, "/doom/demo1.lmp", "", "doom2 -playdemo '/doom/demo1.lmp'"},
      {false, "/d/it's mine.lmp", "", "doom -playdemo '/d/it'\\''s mine.lmp'"},
      {false, "/d/x.lmp", "chocolate-doom -iwad /w/f.wad", "chocolate-doom -iwad /w/f.wad -playdemo '/d/x.lmp'"},
  };
  for (const Case& c : cases) EXPECT_EQ(gameCommand(c.secondGame, c.path, c.prefix), c.command);
}

TEST(RunThroughShell, HandsEveryByteOfThePathToTheGameUnchanged) {
  TempDir dir;
  const std::string record = dir.file("args");
  // A stand-in game that writes its arguments, one per line.
  const std::string prefix = "printf '%s\\n' > " + shellQuote(record);
  const std::string path = "/x/a b\"c'$(touch gotcha)`id`;*?\\e\x01\xE9.lmp";
  ASSERT_EQ(runThroughShell(gameCommand(false, path, prefix)), 0);
  EXPECT_EQ(readFile(record), "-playdemo\n" + path + "\n");
  EXPECT_FALSE(testing_support::fileExists("gotcha"));
}

TEST(RunThroughShell, WaitsForTheGameAndIgnoresItsStatus) {
  TempDir dir;
  const std::string marker = dir.file("done");
  EXPECT_EQ(runThroughShell("sleep 0.2; exit 3; :"), 0);
  EXPECT_EQ(runThroughShell("sleep 0.1; echo finished > " + shellQuote(marker)), 0);
  EXPECT_EQ(readFile(marker), "finished\n");
}

TEST(RunThroughShell, CtrlCEndsTheGameAndNotTheLauncherWaitingForIt) {
  TempDir dir;
  const std::string marker = dir.file("alive");
  // As Ctrl+C interrupts both: the launcher (the shell's parent), then the game.
  EXPECT_EQ(runThroughShell("kill -INT $PPID; kill -INT $$; echo alive > " + shellQuote(marker)), 0);
  EXPECT_FALSE(testing_support::fileExists(marker));
}

}  // namespace
}  // namespace dos
