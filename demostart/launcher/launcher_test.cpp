#include "launcher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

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
  backend.key(keys::esc);
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(showsError());
  EXPECT_EQ(screenCell(5, 1).attr, 0x07);
  EXPECT_EQ(gameRun(), "no game");
  EXPECT_EQ(handBacks, 1);
  EXPECT_EQ(screenText(25, 1, 56), " DOOM LMP DEMO DATEI \x99" "FFNEN, DIE ABGESPIELT WERDEN SOLL ");
  EXPECT_EQ(screenCell(25, 1).attr, 0x70);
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

TEST_F(LauncherTest, ANewNameCreatesNothingAndShowsError) {
  const auto entries = [this] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.path())) {
      names.push_back(entry.path().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> before = entries();
  for (const std::string typed : {"DEMO9", "demo9.lmp", "NEW\\"}) {
    choose(typed);
    backend.key(keys::esc);  // the missing folder NEW keeps the dialog open
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(showsError()) << typed;
  }
  EXPECT_EQ(entries(), before);
  EXPECT_EQ(gameRun(), "no game");
}

TEST_F(LauncherTest, ANewNameOnAReadOnlyMediumShowsErrorToo) {
  folder("doom/demos/cdrom");
  ASSERT_EQ(chmod((tree.path() + "/doom/demos/cdrom").c_str(), 0555), 0);
  testing_support::handToUnprivileged(tree.path());
  const std::string ending = testing_support::asUnprivileged([this] {
    choose("cdrom\\DEMO9");
    const int status = run();
    return std::to_string(status) + (showsError() ? " error" : " no error");
  });
  EXPECT_EQ(ending, "0 error");
  EXPECT_FALSE(fileExists(tree.path() + "/doom/demos/cdrom/DEMO9.LMP"));
  EXPECT_FALSE(fileExists(tree.path() + "/doom/demos/cdrom/DEMO9.LMP.lmp"));
}

TEST_F(LauncherTest, TheGameGetsTheSpellingTypedAndNamesInUtf8) {
  file("doom/demos/demo.lmp", 100);
  file("doom/demos/DEMO.LMP", 200);
  folder("doom/demos/jürgen");
  file("doom/demos/jürgen/café.lmp", 100);
  const std::string here = tree.path() + "/doom/demos/";
  const std::pair<std::string, std::string> cases[] = {
      {"demo.lmp", "demo.lmp"},
      {"DEMO.LMP", "DEMO.LMP"},
      {"Demo.lmp", "DEMO.LMP"},
      {"J\x9ARGEN\\CAF\x90.LMP", "jürgen/café.lmp"},
  };
  for (const auto& [typed, played] : cases) {
    choose(typed);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(gameRun(), "doom -playdemo\ndoom " + here + played + "\n") << typed;
  }
}

}  // namespace
}  // namespace dos
