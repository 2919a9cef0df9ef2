/*
 * Runs the launcher inside the test process with scripted keys, and checks its exit status, the
 * screen it leaves and what the game was given. A test first queues its input on backend and then
 * calls run(), which hands the GameHost prepared in SetUp to runLauncher. Shell scripts take the
 * place of the games and write to the file named by record, so a missing file means that no game
 * ran. Checks that depend on file permissions run without root's rights and bring their outcome
 * back as one string.
 */
#include "launcher.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "console.h"
#include "demo_link_record.h"
#include "game_run.h"
#include "game_run_choice.h"
#include "key_codes.h"
#include "launcher_fixture.h"
#include "screen.h"
#include "standard_options.h"

namespace dos {
namespace {

using testing_support::fileExists;
using testing_support::readFile;

// What body writes to standard error.
std::string standardErrorOf(const std::function<void()>& body) {
  // Descriptor 2 itself is redirected rather than a C++ stream, so this also catches what a
  // Console on STDERR_FILENO and any child process write. The duplicate in saved keeps the real
  // standard error reachable until it is put back.
  testing_support::TempDir dir;
  const int file = open(dir.file("stderr").c_str(), O_WRONLY | O_CREAT, 0600);
  const int saved = dup(STDERR_FILENO);
  dup2(file, STDERR_FILENO);
  body();
  dup2(saved, STDERR_FILENO);
  close(saved);
  close(file);
  return readFile(dir.file("stderr"));
}

// The host offers stand-ins for doom and doom2 on a PATH of their own and
// both IWADs; the stand-ins write their name and arguments, one a line, to
// a file.
class LauncherTest : public LauncherFixture {
 protected:
  void SetUp() override {
    LauncherFixture::SetUp();
    record = tree.path() + "/game-args";
    for (const char* name : {"doom", "doom2"}) {
      const std::string game = folder("bin") + "/" + name;
      // The empty loop leaves the last argument, the demo's link, in last. printf repeats its
      // format for each argument, so a run with -iwad FILE -playdemo LINK writes six lines: the
      // name without its folder, the four arguments and the link's target. The target has to be
      // read here, while the game runs, because the link is gone afterwards.
      testing_support::writeFile(
          game, "#!/bin/sh\nfor last; do :; done\nprintf '%s\\n' \"${0##*/}\" \"$@\" \"$(readlink \"$last\")\" > " +
                    shellQuote(record) + "\n");
      // A script without the execute bit could not be started as a command.
      std::filesystem::permissions(game, std::filesystem::perms::owner_all);
    }
    host.path = folder("bin");
    host.iwadFolders = {folder("wads")};
    file("wads/freedoom1.wad");
    file("wads/freedoom2.wad");
    host.temporaryFolder = folder("tmp");
  }

  // The console writes to standard error, where standardErrorOf can catch it. The callback does
  // not touch a terminal; it only notes how the launcher gave the screen back.
  int run(std::string_view commandTail = "") {
    Console console(STDERR_FILENO, ConsoleMode{});
    return runLauncher(
        commandTail, console,
        [this](HandOver how) {
          ++handBacks;
          lastHandOver = how;
        },
        host);
  }
  // Types the name into the dialog's name field and confirms it.
  void choose(const std::string& dosName) { backend.text(dosName).key(keys::enter); }
  // The link's folder is masked because its name is not known beforehand. The record outlives a
  // run, so a test that repeats runs must remove it if an earlier game could be mistaken for the
  // current one.
  std::string gameRun() const {
    return fileExists(record) ? withLinkFolderMasked(readFile(record), host.temporaryFolder) : "no game";
  }
  // The link the game gets the demo through.
  std::string link() const { return maskedLink(host.temporaryFolder); }
  // Row 5 must hold the word with its trailing blank, and the cursor must stand at the start of
  // row 6.
  bool showsError() const { return screenText(5, 1, 6) == "error " && cursorRow() == 6 && cursorCol() == 1; }
  // What a stand-in writes when it plays the demo with the IWAD: the link, and the demo it leads to.
  std::string played(const std::string& game, const std::string& iwad, const std::string& demo) const {
    return game + "\n-iwad\n" + tree.path() + "/wads/" + iwad + "\n-playdemo\n" + link() + "\n" + demo + "\n";
  }
  std::string demo(const std::string& name) const { return tree.path() + "/doom/demos/" + name; }

  std::string record;
  GameHost host;
  // Counts over all runs of a test and is not reset by run().
  int handBacks = 0;
  // Starts out as asDrawn, so a check for that value proves something only together with a check
  // of handBacks.
  HandOver lastHandOver = HandOver::asDrawn;
};

TEST_F(LauncherTest, EscShowsErrorAndStartsNothing) {
  backend.pause(1).key(keys::esc);
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(showsError());
  // The low four bits of an attribute are the foreground and the high ones the background: 0x07 is
  // light grey on black, 0x70 the reverse and 0x74 red on light grey.
  EXPECT_EQ(screenCell(5, 1).attr, 0x07);
  EXPECT_EQ(gameRun(), "no game");
  EXPECT_EQ(handBacks, 1);
  EXPECT_EQ(lastHandOver, HandOver::asDrawn);
  // Byte 0x99 is Ö in code page 437. The literal is split after it because a hex escape swallows
  // all hex digits that follow, here the two letters F. The text fills columns 1 to 56, so the
  // next part starts at 57.
  EXPECT_EQ(screenText(25, 1, 56),
            " DOOM LMP DEMO DATEI \x99"
            "FFNEN, DIE ABGESPIELT WERDEN SOLL ");
  EXPECT_EQ(screenCell(25, 1).attr, 0x70);
  EXPECT_EQ(screenText(25, 57, 9), " dosutils");  // between the carets, highlighted
  EXPECT_EQ(screenCell(25, 58).attr, 0x74);
  EXPECT_EQ(backend.shownText(5, 26, 12), " DEMO-START ");  // the dialog's title, centred
}

TEST_F(LauncherTest, PlaysTheChosenDemoInTheGameTheCommandTailNames) {
  file("doom/demos/DEMO1.LMP", 1000);
  struct Case {
    std::string tail;
    std::string game;
    std::string iwad;
  };
  // Only the exact text 2 selects DOOM II; a trailing blank or a leading zero gives DOOM, so the
  // tail is not read as a number.
  const Case cases[] = {
      {"", "doom", "freedoom1.wad"},   {"2", "doom2", "freedoom2.wad"}, {"2 ", "doom", "freedoom1.wad"},
      {"02", "doom", "freedoom1.wad"}, {"3", "doom", "freedoom1.wad"},
  };
  for (const Case& c : cases) {
    // Otherwise a run that started no game would be judged by the previous run's record.
    std::remove(record.c_str());
    choose("demo1.lmp");
    EXPECT_EQ(run(c.tail), 0);
    EXPECT_EQ(gameRun(), played(c.game, c.iwad, demo("DEMO1.LMP"))) << "tail '" << c.tail << "'";
    // What the game writes starts on a clean screen at the left edge of the first row.
    EXPECT_EQ(lastHandOver, HandOver::cleared);
    EXPECT_EQ(screenText(25, 1, 80), std::string(80, ' '));
    EXPECT_EQ(screenCell(25, 1).attr, 0x07);
    EXPECT_EQ(cursorRow(), 1);
    EXPECT_EQ(cursorCol(), 1);
  }
}

TEST_F(LauncherTest, TheUserCommandStandsInForTheGameWord) {
  file("doom/demos/DEMO1.LMP", 1000);
  // The launcher appends its arguments after the redirection, where the shell still passes them to
  // printf. That prints one line for each, which shows that a user's command gets -playdemo and
  // the link but no -iwad.
  host.doomCommand = "printf 'mine %s\\n' > " + shellQuote(record);
  choose("demo1.lmp");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(gameRun(), "mine -playdemo\nmine " + link() + "\n");
}

TEST_F(LauncherTest, EndsWithTheGamesStatus) {
  file("doom/demos/DEMO1.LMP", 1000);
  // A game ended by a signal counts as 128 plus the signal's number, as in a shell: SIGTERM is 15,
  // which gives 143.
  const std::pair<std::string, int> cases[] = {{"exit 3", 3}, {"kill -TERM $$", 143}, {"exit 0", 0}};
  for (const auto& [words, status] : cases) {
    // The closing colon is a shell command that does nothing and takes the appended arguments, so
    // exit and kill do not see them.
    host.doomCommand = words + "; :";
    choose("demo1.lmp");
    EXPECT_EQ(run(), status) << words;
  }
}

TEST_F(LauncherTest, WithoutAnyEngineSaysSoAtOnceWithoutTheDialogAndEndsWith127) {
  file("doom/demos/DEMO1.LMP", 1000);
  host.path = folder("empty");
  host.gameFolders = {folder("games")};
  // Blank counts as unset.
  host.doom2Command = " \t";
  int status = 0;
  // No input is queued, since the dialog must not open. The message names doom as well as doom2
  // because DOOM II can also be played with the doom engine.
  EXPECT_EQ(standardErrorOf([&] { status = run("2"); }),
            "demostart: no doom engine found: looked for doom2 and doom on PATH and in " + tree.path() +
                "/games; install one (Debian: chocolate-doom and freedoom) or set DEMOSTART_DOOM2\n");
  EXPECT_EQ(status, 127);
  EXPECT_EQ(handBacks, 1);
  EXPECT_EQ(lastHandOver, HandOver::asDrawn);
  EXPECT_EQ(backend.presents(), 0);
  EXPECT_EQ(gameRun(), "no game");
}

TEST_F(LauncherTest, ADemoPlaysThroughALinkThatGoesAfterwards) {
  file("doom/demos/TEXTURE1.LMP", 1000);
  // This stand-in also writes where its demo leads and what the link's folder holds.
  host.doomCommand =
      "sh -c 'printf \"%s\\n\" \"$@\" \"$(readlink \"$2\")\" \"$(ls \"${2%/*}\")\"' game > " + shellQuote(record);
  choose("texture1.lmp");
  EXPECT_EQ(run(), 0);
  // In the command above the word game becomes $0, so $1 is -playdemo and $2 the link. The folder
  // holds just playback.lmp, whatever the demo itself is called.
  EXPECT_EQ(gameRun(), "-playdemo\n" + link() + "\n" + demo("TEXTURE1.LMP") + "\nplayback.lmp\n");
  EXPECT_TRUE(std::filesystem::is_empty(host.temporaryFolder));
}

TEST_F(LauncherTest, ADemoWithoutRoomForItsLinkIsAnError) {
  file("doom/demos/DEMO1.LMP", 1000);
  // The path is only put together and not created with folder(), so making the link fails after
  // the demo was chosen.
  host.temporaryFolder = tree.path() + "/missing";
  choose("demo1.lmp");
  int status = 0;
  EXPECT_EQ(standardErrorOf([&] { status = run(); }),
            "demostart: " + tree.path() + "/missing: No such file or directory\n");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(handBacks, 1);
  EXPECT_EQ(gameRun(), "no game");
}

TEST_F(LauncherTest, ADemoNeedsTwoBytes) {
  // One byte and two bytes lie on either side of the limit. The refused demo still ends with
  // status 0, as Esc does.
  file("doom/demos/ONE.LMP", 1);
  file("doom/demos/TWO.LMP", 2);
  choose("ONE.LMP");
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(showsError());
  EXPECT_EQ(gameRun(), "no game");
  choose("TWO.LMP");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(gameRun(), played("doom", "freedoom1.wad", demo("TWO.LMP")));
}

TEST_F(LauncherTest, ARoDemoPlaysWithoutBeingOpenedForWriting) {
  file("doom/demos/RO.LMP", 100);
  // Root may open any file for writing: the check runs as nobody then.
  testing_support::handToUnprivileged(tree.path());
  // Asserted, because with a writable file the test would pass without showing anything.
  ASSERT_TRUE(testing_support::makeReadOnly(demo("RO.LMP")));
  const std::string shown = testing_support::asUnprivileged([this] {
    choose("RO.LMP");
    const int status = run();
    return std::to_string(status) + " " + gameRun();
  });
  EXPECT_EQ(shown, "0 " + played("doom", "freedoom1.wad", demo("RO.LMP")));
}

TEST_F(LauncherTest, ADemoTheUserMayNotReadShowsErrorAndStartsNoGame) {
  file("doom/demos/SECRET.LMP", 100);
  testing_support::handToUnprivileged(tree.path());
  // Mode 0200 lets the owner write but not read, so the file is there to be listed while opening
  // it for reading fails.
  ASSERT_EQ(chmod(demo("SECRET.LMP").c_str(), 0200), 0);
  const std::string shown = testing_support::asUnprivileged([this] {
    // Chosen from the list, which shows the files the user may not read too.
    backend.key(keys::tab).key(keys::enter);
    const int status = run();
    return std::to_string(status) + (showsError() ? " error " : " no error ") + gameRun();
  });
  EXPECT_EQ(shown, "0 error no game");
}

TEST_F(LauncherTest, ANewNameCreatesNothingAndShowsError) {
  // Sorted because a directory iterator promises no order. The tree also contains the temporary
  // folder and the place of the record, so a stray link or a started game would show up as well as
  // a new demo.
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
  // Mode 0555 allows the folder to be listed and entered but nothing to be created in it. Root is
  // not bound by that, so the run below gives up its rights.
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
  // An exact match wins over one that differs in case; Demo.lmp matches neither file exactly and
  // gets DEMO.LMP. In code page 437 0x9A is Ü and 0x90 is É, which must find the lower-case UTF-8
  // names on disk.
  const std::pair<std::string, std::string> cases[] = {
      {"demo.lmp", "demo.lmp"},
      {"DEMO.LMP", "DEMO.LMP"},
      {"Demo.lmp", "DEMO.LMP"},
      {"J\x9ARGEN\\CAF\x90.LMP", "jürgen/café.lmp"},
  };
  for (const auto& [typed, shownAs] : cases) {
    choose(typed);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(gameRun(), played("doom", "freedoom1.wad", demo(shownAs))) << typed;
  }
}

// Needs no fixture, as a usage error is reported without a screen or a game.
TEST(UsageProblem, IsAUsageErrorWithStatus2) {
  Console console(STDERR_FILENO, ConsoleMode{});
  int status = 0;
  EXPECT_EQ(standardErrorOf([&] {
              status = reportUsageError(console, {"--bogus", "unknown option"});
            }),
            "demostart: --bogus: unknown option (usage: demostart [2])\n");
  EXPECT_EQ(status, 2);
}

}  // namespace
}  // namespace dos
