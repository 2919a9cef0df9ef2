// The file dialog of the built demostart in tmux on a real file system:
// deep folders, thousands of demos, read-only and unreadable folders,
// relative names, folder names, new names, two spellings, names in UTF-8
// and long names; the demo chosen reaches a stand-in game.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "demostart_pane.h"
#include "test_support.h"

namespace dos {
namespace {

using testing_support::fileExists;
using testing_support::readFile;

// The Alt key as the terminal sends it.
std::string alt(char letter) { return std::string("\x1b") + letter; }

// Declared ahead of its definition because listShows, inside the class below, already calls it.
std::string listRow(const std::string& text);

// demostart with a stand-in doom on PATH that writes the demo that the link
// it was given, its last argument, leads to.
class DialogInTmux : public DemostartPane {
 public:
  // The script's loop leaves the last argument in demo, and readlink prints where that link
  // points, so the record holds the demo's own path and not the link's name. record() is pasted
  // into the script here; it builds on scratch, a member of the base class, which is complete
  // before this body runs.
  DialogInTmux() {
    game("doom", "for arg; do demo=$arg; done\nprintf '%s\\n' \"$(readlink \"$demo\")\" > \"" + record() + "\"\n");
  }

  std::string record() const { return scratch + "/played"; }
  // The demo the game played, "no game" when none ran.
  std::string played() const { return fileExists(record()) ? readFile(record()) : "no game\n"; }

  // With -l tmux sends the bytes as they are, so a text such as "Enter" would be typed letter by
  // letter; a "\r" in the text acts as the Enter key. keys() leaves -l out, so that tmux looks up
  // names such as "Down" or "Escape" as keys.
  void type(const std::string& bytes) { pane().send({"-l", bytes}); }
  void keys(const std::vector<std::string>& names) { pane().send(names); }
  // A folder below the demo folder, made with its parents; its host path.
  std::string folder(const std::string& relative) const {
    // A folder that is already there is no error, so a test may call this again for a deeper path;
    // a real failure throws and ends the test.
    std::filesystem::create_directories(demos + "/" + relative);
    return demos + "/" + relative;
  }
  // A row of a list that shows text, right after the list's left frame.
  testing::AssertionResult listShows(const std::string& text) { return waitFor(listRow(text)); }
  testing::AssertionResult endedWithError() {
    // The end is checked first and its own failure passed on, so that a program that hangs or
    // fails is not reported as a missing "error" row.
    testing::AssertionResult ended = endedCleanly();
    if (!ended) return ended;
    if (pane().row(5) != "error") return testing::AssertionFailure() << "no error on row 5:\n" << screen();
    return testing::AssertionSuccess();
  }
};

// The DOS path of a host path of ASCII names, as it is typed.
std::string typedPath(const std::string& hostPath) {
  // For example, "/tmp/x" becomes "C:\tmp\x". Letters keep their case.
  std::string path = "C:" + hostPath;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// A list row of text: the list's left frame, then the text in its 14 cells.
std::string listRow(const std::string& text) {
  // Bytes of the form 10xxxxxx continue a UTF-8 character and take no cell: "café.lmp" has 9 bytes
  // but counts as 8 cells and gets 6 spaces. The text may have at most 14 characters, because the
  // subtraction below is unsigned; "averylongdemo~" fills the row with no space left over. The
  // padding makes a match mean the whole name, not just its start.
  const auto cells = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
  return "│" + text + std::string(14 - static_cast<std::size_t>(cells), ' ');
}

TEST(FileDialogInTmux, TheFirstScreenListsTheDemosWithTheFirstOnTheInformationLine) {
  DialogInTmux run;
  run.demo("DEMO1.LMP", 100);
  run.demo("DEMO2.LMP", 100);
  ASSERT_TRUE(run.start());
  EXPECT_TRUE(run.listShows("DEMO1.LMP"));
  EXPECT_TRUE(run.listShows("DEMO2.LMP"));
  EXPECT_TRUE(run.infoLineShows("DEMO1.LMP"));
  // The first Enter plays nothing yet but leads into the list at DEMO1.LMP; Down moves to
  // DEMO2.LMP, and the second Enter plays it.
  run.keys({"Enter", "Down", "Enter"});
  EXPECT_TRUE(run.endedCleanly());
  EXPECT_EQ(run.played(), run.demos + "/DEMO2.LMP\n");
}

TEST(FileDialogInTmux, WorksInAFolderOfMoreThan300Characters) {
  std::string relative = "deep";
  // Each level adds 30 characters, so ten levels and "deep" make 304 before the demo folder's own
  // path is put in front.
  for (int level = 0; level < 10; ++level) relative += "/level-" + std::to_string(level) + "-of-a-rather-deep-tree";
  struct Way {
    std::string how;
    std::function<void(DialogInTmux&, const std::string& deep)> choose;
    std::string demo;
  };
  // Each way of choosing gets the running dialog and the deep folder's host path, and must end
  // with the demo named last, which is given relative to that folder.
  const std::vector<Way> ways = {
      {"chosen from the list",
       [](DialogInTmux& run, const std::string&) {
         run.keys({"Enter", "Enter"});
       },
       "DEEP.LMP"},
      {"typed as a relative name", [](DialogInTmux& run, const std::string&) { run.type("deep.lmp\r"); }, "DEEP.LMP"},
      {"typed as an absolute name",
       [](DialogInTmux& run, const std::string& deep) { run.type(typedPath(deep) + "\\LOWER\\LOWEST.LMP\r"); },
       "LOWER/LOWEST.LMP"},
      {"walked down and up with the folder list",
       [](DialogInTmux& run, const std::string&) {
         // Alt+V goes to the folder list, where the parent entry comes first; Down therefore
         // reaches LOWER.
         run.type(alt('v'));
         run.keys({"Down", "Enter"});
         // An ASSERT in here leaves only this lambda, and the checks after way.choose still run.
         // The wait itself matters: the next keys are meant for the lists of the new folder, so
         // they may not be sent before those are on the screen.
         ASSERT_TRUE(run.listShows("LOWEST.LMP"));
         // Home returns to the parent entry, and Enter on it walks back up.
         run.keys({"Home", "Enter"});
         ASSERT_TRUE(run.listShows("DEEP.LMP"));
         // Alt+D goes to the list of demos, where Enter plays the current one.
         run.type(alt('d'));
         run.keys({"Enter"});
       },
       "DEEP.LMP"},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.how);
    // A fresh dialog and tree for each way, since playing a demo ends the program.
    DialogInTmux run;
    const std::string deep = run.folder(relative);
    run.folder(relative + "/LOWER");
    run.demo(relative + "/DEEP.LMP", 100);
    run.demo(relative + "/LOWER/LOWEST.LMP", 100);
    // Checks the premise of the test: with a shorter path all ways could pass without showing
    // anything about long ones.
    ASSERT_GT(typedPath(deep).size(), 300u);
    ASSERT_TRUE(run.start({}, {}, deep));
    ASSERT_TRUE(run.listShows("DEEP.LMP"));
    way.choose(run, deep);
    EXPECT_TRUE(run.endedCleanly());
    EXPECT_EQ(run.played(), deep + "/" + way.demo + "\n");
  }
}

TEST(FileDialogInTmux, EndReachesTheLastOfThousandsOfDemos) {
  for (const int count : {250, 10000}) {
    SCOPED_TRACE(count);
    DialogInTmux run;
    std::string last;
    for (int i = 1; i <= count; ++i) {
      char name[16];
      // The zeros in front make the order of names the order of numbers, so the demo made last is
      // also the last in the list. "D10000.LMP" with its end mark takes 11 of the 16 bytes.
      std::snprintf(name, sizeof name, "D%05d.LMP", i);
      last = run.demo(name, 2);
    }
    ASSERT_TRUE(run.start());
    run.keys({"Enter", "End"});
    // Waits until End has taken effect before Enter is sent. The list shows names only, so the
    // folder is cut off at the last slash of the host path.
    ASSERT_TRUE(run.infoLineShows(last.substr(last.rfind('/') + 1)));
    EXPECT_TRUE(run.listShows(last.substr(last.rfind('/') + 1)));
    run.keys({"Enter"});
    EXPECT_TRUE(run.endedCleanly());
    EXPECT_EQ(run.played(), last + "\n");
  }
}

TEST(FileDialogInTmux, AFolderNobodyMayWriteIsListedAndWalkedInto) {
  DialogInTmux run;
  const std::string cdrom = run.folder("cdrom");
  run.demo("cdrom/CD.LMP", 100);
  // Only after CD.LMP is in the folder, for without the write permission an ordinary user could no
  // longer create it there.
  ASSERT_EQ(chmod(cdrom.c_str(), 0555), 0);
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.listShows("cdrom\\"));
  run.type(alt('v'));
  run.keys({"Down", "Enter"});
  ASSERT_TRUE(run.listShows("CD.LMP"));
  run.type(alt('d'));
  run.keys({"Enter"});
  EXPECT_TRUE(run.endedCleanly());
  EXPECT_EQ(run.played(), cdrom + "/CD.LMP\n");
}

TEST(FileDialogInTmux, AnUnreadableFolderIsLeftWithItsParentEntry) {
  ASSERT_TRUE(testing_support::unprivilegedUserAvailable());
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir.file("demos/closed"));
  testing_support::writeFile(dir.file("demos/OUT.LMP"), "mm");
  testing_support::writeFile(dir.file("demos/closed/IN.LMP"), "mm");
  // Closed only once IN.LMP is inside. The file has to exist, or its absence from the list further
  // down would prove nothing.
  ASSERT_EQ(chmod(dir.file("demos/closed").c_str(), 0), 0);
  testing_support::handToUnprivileged(dir.path());
  // As root, the program runs as the user nobody, for whom the folder is closed.
  testing_support::PaneProgram program{testing_support::builtProgram("demostart/demostart"), {}, {}, dir.file("demos")};
  if (geteuid() == 0) {
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    // setpriv changes the user and group, drops the supplementary groups and then runs the program
    // named last. The arguments must be built before program.path is overwritten below, since they
    // take the demostart path from it.
    program.args = {"--reuid=" + std::to_string(nobody->pw_uid), "--regid=" + std::to_string(nobody->pw_gid),
                    "--clear-groups", program.path};
    program.path = "/usr/bin/setpriv";
  }
  testing_support::TmuxPane pane(program);
  const auto shows = [&](const std::string& text) {
    return testing_support::eventually([&] { return pane.shows(text); });
  };
  ASSERT_TRUE(shows(listRow("OUT.LMP"))) << pane.row(11);
  ASSERT_TRUE(shows(listRow("closed\\"))) << pane.row(12);
  pane.send({"-l", alt('v')});
  pane.send({"Down", "Enter"});
  // The unreadable folder is entered all the same: its list of demos shows "(keine)" and its
  // folder list still offers the way out.
  ASSERT_TRUE(shows(listRow("(keine)"))) << pane.row(11);
  EXPECT_TRUE(shows(listRow("..\\"))) << pane.row(11);
  // A single look at the screen, which is meaningful only because the waits above have seen the
  // closed folder's lists drawn.
  EXPECT_FALSE(pane.shows("IN.LMP"));
  // No Down is needed: the parent entry is the current one after a folder is entered.
  pane.send({"Enter"});
  EXPECT_TRUE(shows(listRow("OUT.LMP"))) << pane.row(11);
  EXPECT_TRUE(shows(listRow("closed\\"))) << pane.row(12);
  pane.send({"Escape"});
  EXPECT_EQ(pane.status(), "0");
}

TEST(FileDialogInTmux, RelativeNamesTypedAfterWalkingAreTakenInTheFolderShown) {
  DialogInTmux run;
  run.folder("SUB");
  run.demo("SUB/IN.LMP", 100);
  // Lies in the parent of SUB, so the name typed at the end finds it only when ".." has really
  // changed the folder that relative names start from.
  const std::string outside = run.demo("OUT.LMP", 100);
  ASSERT_TRUE(run.start());
  run.type(alt('v'));
  run.keys({"Down", "Enter"});
  ASSERT_TRUE(run.listShows("IN.LMP"));
  run.type(alt('n') + "..\r");
  ASSERT_TRUE(run.listShows("OUT.LMP"));
  EXPECT_TRUE(run.listShows("SUB\\"));
  run.type(alt('n') + "out.lmp\r");
  EXPECT_TRUE(run.endedCleanly());
  EXPECT_EQ(run.played(), outside + "\n");
}

TEST(FileDialogInTmux, AFolderNameTypedWithoutABackslashOpensTheFolder) {
  DialogInTmux run;
  run.folder("demos");
  const std::string inside = run.demo("demos/IN.LMP", 100);
  ASSERT_TRUE(run.start());
  run.type("DEMOS\r");
  ASSERT_TRUE(run.listShows("IN.LMP"));
  run.keys({"Enter"});
  EXPECT_TRUE(run.endedCleanly());
  EXPECT_EQ(run.played(), inside + "\n");
  // The typed name must not have been completed with the extension and taken for a new demo.
  EXPECT_FALSE(fileExists(run.demos + "/DEMOS.lmp"));
}

TEST(FileDialogInTmux, ANewNameCreatesNothingAndEndsWithError) {
  DialogInTmux run;
  run.demo("DEMO1.LMP", 100);
  ASSERT_TRUE(run.start());
  run.type("demo9\r");
  EXPECT_TRUE(run.endedWithError());
  EXPECT_EQ(run.played(), "no game\n");
  // Compares the whole folder, so that a file created under any name is noticed. The order of a
  // directory_iterator is unspecified, which does no harm with a single expected entry.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(run.demos)) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"DEMO1.LMP"});
}

TEST(FileDialogInTmux, EachOfTwoSpellingsCanBeTypedAndTheFieldShowsUpperCase) {
  for (const std::string spelling : {"demo.lmp", "DEMO.LMP"}) {
    SCOPED_TRACE(spelling);
    DialogInTmux run;
    // Two separate files whose names differ only in case, which needs a file system that tells
    // them apart. The field shows both in upper case, so only the path the game played tells which
    // one was taken.
    run.demo("demo.lmp", 100);
    run.demo("DEMO.LMP", 200);
    ASSERT_TRUE(run.start());
    // Tab rebuilds the lists; back in the field, it shows its end.
    run.type(spelling);
    run.keys({"Tab"});
    run.type(alt('n'));
    EXPECT_TRUE(run.waitFor("\\DEMOS\\DEMO.LMP"));
    run.type(spelling + "\r");
    EXPECT_TRUE(run.endedCleanly());
    EXPECT_EQ(run.played(), run.demos + "/" + spelling + "\n");
  }
}

TEST(FileDialogInTmux, NamesInUtf8AreShownAndTyped) {
  DialogInTmux run;
  const std::string jurgen = run.folder("jürgen");
  run.demo("jürgen/café.lmp", 100);
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.listShows("jürgen\\"));
  run.type("jürgen\r");
  EXPECT_TRUE(run.listShows("café.lmp"));
  run.type(alt('n'));
  EXPECT_TRUE(run.waitFor("\\JÜRGEN\\*.LMP"));
  // The file is café.lmp: the match without regard to case has to cover É and é too, not just
  // ASCII letters.
  run.type("CAFÉ.LMP\r");
  EXPECT_TRUE(run.endedCleanly());
  EXPECT_EQ(run.played(), jurgen + "/café.lmp\n");
}

TEST(FileDialogInTmux, ALongNameKeepsTheColumnsOfTheInformationLine) {
  DialogInTmux run;
  const std::string demo = run.demo("averylongdemoname.lmp", 574);
  testing_support::setModificationTime(demo, 2024, 12, 26, 14, 5);
  ASSERT_TRUE(run.start());
  // The list cuts the name to 13 characters and "~", the information line below to 12 and "~", so
  // that size, date and time stay in their columns.
  EXPECT_TRUE(run.listShows("averylongdemo~"));
  EXPECT_TRUE(run.waitFor("      averylongdem~       574 byt  26.12.24  14:05h ...A"));
  // waitFor only finds the text somewhere on the screen; this also fixes the row and that nothing
  // else stands on it.
  EXPECT_EQ(run.pane().row(21), "      averylongdem~       574 byt  26.12.24  14:05h ...A");
  run.keys({"Escape"});
  EXPECT_TRUE(run.endedWithError());
}

// A typed name that names a file is that file, before the pattern rules;
// host names holding "\" are not listed, and typed they name nothing.
TEST(FileDialogInTmux, ATypedNameThatNamesAFilePlaysIt) {
  struct Case {
    std::string typed;
    std::string plays;  // "" for none: the dialog stays open
  };
  // The trailing dot of "NOEXT." stands for an empty extension and so names NOEXT. The last case
  // is typed as a\b.lmp, which reads as b.lmp in a folder a; there is no such folder, and the host
  // file of that very name must not be played.
  const Case cases[] = {
      {".hidden.lmp", ".hidden.lmp"},
      {"NOEXT.", "NOEXT"},
      {"NOEXT", "NOEXT"},
      {"a\\b.lmp", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    DialogInTmux run;
    for (const char* name : {".hidden.lmp", "NOEXT", "a\\b.lmp", "DEMO1.LMP"}) run.demo(name, 100);
    run.folder("dir\\x");
    run.folder("DIR");
    ASSERT_TRUE(run.start());
    EXPECT_TRUE(run.listShows("DIR\\"));
    // DIR has been seen in the list by now, so the lists are drawn and a missing name is really
    // left out, not just late.
    EXPECT_FALSE(run.pane().shows("a\\b.lmp") || run.pane().shows("dir\\x")) << run.screen();
    run.type(c.typed + "\r");
    if (c.plays.empty()) {
      // The dialog gets 300 ms in which it could end wrongly; only then does Escape close it, with
      // no game played.
      EXPECT_EQ(run.pane().status(std::chrono::milliseconds(300)), "still running");
      run.keys({"Escape"});
      EXPECT_TRUE(run.endedWithError());
      EXPECT_EQ(run.played(), "no game\n");
    } else {
      EXPECT_TRUE(run.endedCleanly());
      EXPECT_EQ(run.played(), run.demos + "/" + c.plays + "\n");
    }
  }
}

TEST(FileDialogInTmux, AfterAFolderIsEnteredTheNameFieldShowsTheEndOfItsText) {
  DialogInTmux run;
  run.folder("a-folder-with-a-name-long-enough-to-fill-the-field");
  run.demo("a-folder-with-a-name-long-enough-to-fill-the-field/DEMO1.LMP", 100);
  ASSERT_TRUE(run.start());
  run.type(alt('v'));
  run.keys({"Down", "Enter"});
  // The folder list stays current; the field shows the folder and the pattern.
  EXPECT_TRUE(run.listShows("DEMO1.LMP"));
  // Only the last 32 characters fit: the folder's name, in upper case, is cut in the middle of
  // LONG, while the pattern at the end stays in view.
  EXPECT_EQ(run.pane().row(8), "       G-ENOUGH-TO-FILL-THE-FIELD\\*.LMP↓");
  run.keys({"Escape"});
  EXPECT_TRUE(run.endedWithError());
}

}  // namespace
}  // namespace dos
