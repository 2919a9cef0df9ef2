#include "launcher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "console.h"
#include "game_run.h"
#include "key_codes.h"
#include "launcher_fixture.h"
#include "screen.h"

namespace dos {
namespace {

using testing_support::fileExists;
using testing_support::readFile;

// The stand-in games write their name and arguments to a file.
class LauncherTest : public LauncherFixture {
 protected:
  void SetUp() override {
    LauncherFixture::SetUp();
    record = tree.path() + "/game-args";
    setenv("DEMOSTART_DOOM", ("printf 'doom %s\\n' > " + shellQuote(record)).c_str(), 1);
    setenv("DEMOSTART_DOOM2", ("printf 'doom2 %s\\n' > " + shellQuote(record)).c_str(), 1);
  }
  void TearDown() override {
    unsetenv("DEMOSTART_DOOM");
    unsetenv("DEMOSTART_DOOM2");
    LauncherFixture::TearDown();
  }

  int run(std::string_view commandTail = "") {
    Console console(STDERR_FILENO, ConsoleMode{});
    return runLauncher(commandTail, console, [this] { ++handBacks; });
  }
  // Types the name into the dialog's name field and confirms it.
  void choose(const std::string& dosName) { backend.text(dosName).key(keys::enter); }
  std::string gameRun() const { return fileExists(record) ? readFile(record) : "no game"; }
  bool showsError() const { return screenText(5, 1, 6) == "error " && cursorRow() == 6 && cursorCol() == 1; }

  std::string record;
  int handBacks = 0;
};

TEST_F(LauncherTest, EscShowsErrorAndStartsNothing) {
  backend.pause(1).key(keys::esc);
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(showsError());
  EXPECT_EQ(screenCell(5, 1).attr, 0x07);
  EXPECT_EQ(gameRun(), "no game");
  EXPECT_EQ(handBacks, 1);
  EXPECT_EQ(screenText(25, 1, 56), " DOOM LMP DEMO DATEI \x99" "FFNEN, DIE ABGESPIELT WERDEN SOLL ");
  EXPECT_EQ(screenCell(25, 1).attr, 0x70);
  EXPECT_EQ(screenText(25, 57, 9), " dosutils");  // between the carets, highlighted
  EXPECT_EQ(screenCell(25, 58).attr, 0x74);
  EXPECT_EQ(backend.shownText(5, 26, 12), " DEMO-START ");  // the dialog's title, centred
}

TEST_F(LauncherTest, PlaysTheChosenDemoInTheGameTheCommandTailNames) {
  file("doom/demos/DEMO1.LMP", 1000);
  const std::string path = tree.path() + "/doom/demos/DEMO1.LMP";
  const std::pair<std::string, std::string> cases[] = {
      {"", "doom"}, {"2", "doom2"}, {"2 ", "doom"}, {"02", "doom"}, {"3", "doom"},
  };
  for (const auto& [tail, game] : cases) {
    std::remove(record.c_str());
    choose("demo1.lmp");
    EXPECT_EQ(run(tail), 0);
    EXPECT_EQ(gameRun(), game + " -playdemo\n" + game + " " + path + "\n") << "tail '" << tail << "'";
  }
}

TEST_F(LauncherTest, TheGameGetsAnAbsolutePathAlsoForADriveWithoutFolder) {
  file("doom/demos/DEMO1.LMP", 1000);
  // "\..\" collapses to nothing: the field holds "C:DEMO1.LMP".
  choose("C:\\..\\DEMO1.LMP");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(gameRun(), "doom -playdemo\ndoom " + tree.path() + "/doom/demos/DEMO1.LMP\n");
}

TEST_F(LauncherTest, ADemoNeedsTwoBytes) {
  file("doom/demos/ONE.LMP", 1);
  file("doom/demos/TWO.LMP", 2);
  choose("ONE.LMP");
  run();
  EXPECT_TRUE(showsError());
  EXPECT_EQ(gameRun(), "no game");
  choose("TWO.LMP");
  run();
  EXPECT_NE(gameRun(), "no game");
}

TEST_F(LauncherTest, ARoDemoPlaysWithoutBeingOpenedForWriting) {
  file("doom/demos/RO.LMP", 100);
  ASSERT_TRUE(testing_support::makeReadOnly(tree.path() + "/doom/demos/RO.LMP"));
  choose("RO.LMP");
  run();
  EXPECT_NE(gameRun(), "no game");
}

TEST_F(LauncherTest, ANewNameGetsItsEmptyLmpFileAndShowsError) {
  folder("doom/demos/DEMOS");
  for (const std::string typed : {"DEMO9", "DEMOS"}) {
    choose(typed);
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(showsError());
    EXPECT_EQ(readFile(tree.path() + "/doom/demos/" + typed + ".lmp"), "");
  }
  // The typed name itself is measured, not created.
  EXPECT_FALSE(fileExists(tree.path() + "/doom/demos/DEMO9"));
  EXPECT_EQ(gameRun(), "no game");
}

TEST_F(LauncherTest, AFileThatCannotBeMadeForANewNameIsAFatalError) {
  choose("NO\\SUCH\\X");
  backend.key(keys::esc);  // the missing folder keeps the dialog open
  EXPECT_EQ(run(), 0);
  folder("doom/demos/BLOCK.lmp");  // a folder where the file would go
  choose("BLOCK");
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(gameRun(), "no game");
}

}  // namespace
}  // namespace dos
