/*
 * Checks how the command for a game is put together and what running it through the shell gives
 * back. The first test compares command strings, quoting included. The others run real shell
 * commands in place of a game and look at the returned status and at the files the commands leave
 * behind.
 */
#include "game_run.h"

#include <signal.h>

#include <gtest/gtest.h>

#include "test_support.h"

namespace dos {
namespace {

using testing_support::readFile;
using testing_support::TempDir;

TEST(GameCommand, PutsTheQuotedPathAfterTheGameWords) {
  struct Case {
    std::string words;
    std::string path;
    std::string command;
  };
  // The game words pass through as they are, so their own quotes and options keep their meaning. A
  // quote inside the path closes the quoted text, adds an escaped quote and opens it again: it's
  // becomes 'it'\''s'.
  const Case cases[] = {
      {"doom", "/doom/demo1.lmp", "doom -playdemo '/doom/demo1.lmp'"},
      {"'/usr/games/doom' -iwad '/w/freedoom2.wad'", "/d/x.lmp",
       "'/usr/games/doom' -iwad '/w/freedoom2.wad' -playdemo '/d/x.lmp'"},
      {"doom", "/d/it's mine.lmp", "doom -playdemo '/d/it'\\''s mine.lmp'"},
      {"chocolate-doom -iwad /w/f.wad", "/d/x.lmp", "chocolate-doom -iwad /w/f.wad -playdemo '/d/x.lmp'"},
      {"doom", "/d/''.lmp", "doom -playdemo '/d/'\\'''\\''.lmp'"},
  };
  for (const Case& c : cases) EXPECT_EQ(gameCommand(c.words, c.path), c.command);
}

TEST(RunThroughShell, HandsEveryByteOfThePathToTheGameUnchanged) {
  TempDir dir;
  const std::string record = dir.file("args");
  // A stand-in game that writes its arguments, one per line.
  const std::string words = "printf '%s\\n' > " + shellQuote(record);
  const std::string path = "/x/a b\"c'$(touch gotcha)`id`;*?\\e\x01\xE9.lmp";
  // printf repeats its format for each argument left, which gives one line per argument. A path
  // split at its blank would show as an extra line.
  const ShellRun run = runThroughShell(gameCommand(words, path));
  EXPECT_EQ(run.startError, 0);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(readFile(record), "-playdemo\n" + path + "\n");
  // A relative name: if the shell expanded the $(...) in the path, touch would make the file in
  // the working directory.
  EXPECT_FALSE(testing_support::fileExists("gotcha"));
}

TEST(RunThroughShell, WaitsForTheGameAndGivesItsStatus) {
  TempDir dir;
  const std::string marker = dir.file("done");
  struct Case {
    std::string command;
    int status;
  };
  // A command ended by a signal gives 128 plus its number, so SIGTERM, 15, gives 143. $$ is the
  // shell and $PPID the process that started it, here the test itself, which must survive that
  // SIGINT. "/" is found but is a folder, hence 126 and not 127.
  const Case cases[] = {
      {"sleep 0.2; echo finished > " + shellQuote(marker), 0},
      {"exit 3", 3},
      {"exit 255", 255},
      {"kill -TERM $$", 128 + SIGTERM},
      // Killed while the launcher waits: Ctrl+C goes to the game, not to us.
      {"kill -INT $$", 128 + SIGINT},
      {"kill -INT $PPID; kill -INT $$", 128 + SIGINT},  // as Ctrl+C reaches both
      {"/nonexistent/doom -playdemo x 2>/dev/null", 127},
      {"/ 2>/dev/null", 126},
  };
  for (const Case& c : cases) {
    const ShellRun run = runThroughShell(c.command);
    EXPECT_EQ(run.startError, 0) << c.command;
    EXPECT_EQ(run.status, c.status) << c.command;
  }
  EXPECT_EQ(readFile(marker), "finished\n");
}

}  // namespace
}  // namespace dos
