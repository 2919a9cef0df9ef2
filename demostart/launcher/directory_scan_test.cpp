/*
 * Runs rescanLists on real folders in a scratch tree and compares the ScanState it leaves: the
 * normalised field text, its split parts, and the two lists with their counts. A test sets the
 * text through typed(), which keeps the fixture's state so that later texts are relative to the
 * folder shown, or through scanned(), which starts anew in the working folder. The lists are
 * 1-based with a blank entry at either end, so whole-list expectations carry both blanks. Expected
 * paths come in two forms, the field's upper case (dos) and the spelling used for lookups
 * (spelled).
 */
#include "directory_scan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "launcher_fixture.h"
#include "test_support.h"

namespace dos {
namespace {

using testing_support::TempDir;
using testing_support::WorkingDirectory;
using testing_support::writeFile;
using Names = std::vector<std::string>;

// A scratch tree; the working directory is its DOOM\DEMOS folder.
class DirectoryScanTest : public ::testing::Test {
 protected:
  // Returns the folder to work in.
  static std::string makeTree(const TempDir& dir) {
    // Parents come before children, since mkdir makes one level at a time.
    for (const char* sub : {"/doom", "/doom/demos", "/doom/demos/$TMP", "/doom/ext.dir"}) {
      mkdir((dir.path() + sub).c_str(), 0755);
    }
    // The names mix cases, and README and NOTES have no extension. ".hidden.lmp" has the demos'
    // extension, yet the expected lists leave it out.
    for (const char* file : {"/doom/demos/DEMO2.LMP", "/doom/demos/demo1.lmp", "/doom/demos/README",
                             "/doom/demos/.hidden.lmp", "/doom/E1M1.LMP", "/doom/NOTES"}) {
      writeFile(dir.path() + file, "x");
    }
    return dir.path() + "/doom/demos";
  }

  // The field's text for a folder of the tree (its path is ASCII).
  std::string dos(const std::string& relative) const { return shownPath(dir.path() + relative); }
  // The same in the host's spelling.
  std::string spelled(const std::string& relative) const { return testing_support::dosPath(dir.path() + relative); }

  // Entries 1 to the count, and the placeholder of an empty list.
  static Names list(const Names& names, int count) {
    // Index 0 is the blank entry. With count 0, {"", "(keine)", ""} gives {"(keine)"}, so names
    // must reach at least index 1.
    return {names.begin() + 1, names.begin() + 1 + std::max(count, 1)};
  }

  // text typed into the field of the scan so far.
  void typed(const std::string& text) {
    scan.entryText = text;
    rescanLists(scan);
  }

  // A fresh scan of text in the working folder.
  ScanState scanned(const std::string& text, const std::string& defaultExtension = ".LMP") const {
    ScanState fresh;
    fresh.entryText = text;
    fresh.defaultExtension = defaultExtension;
    rescanLists(fresh);
    return fresh;
  }

  // The order matters: here is initialised from dir, so dir must be built first, and it outlives
  // here on the way out.
  TempDir dir;
  WorkingDirectory here{makeTree(dir)};
  ScanState scan;
};

TEST_F(DirectoryScanTest, WithoutADefaultExtensionTheFileListHoldsNamesWithoutOne) {
  typed("*.LMP");
  EXPECT_EQ(scan.entryText, dos("/doom/demos/") + "*.LMP");
  EXPECT_EQ(scan.drivePart, "C:");
  EXPECT_EQ(scan.filePart, "*.LMP");
  EXPECT_EQ(scan.fileCount, 1);
  EXPECT_EQ(list(scan.fileNames, scan.fileCount), (Names{"README"}));
  // "$TMP" sorts before ".", so ".\" stays.
  EXPECT_EQ(list(scan.dirNames, scan.dirCount), (Names{"$TMP\\", "..\\", ".\\"}));

  // The pattern "*.LMP" listed README above because the default extension, empty until now,
  // decides which files match. With ".LMP" set, the unchanged field text lists the two demos, "D"
  // (0x44) before "d" (0x64).
  scan.defaultExtension = ".LMP";
  rescanLists(scan);
  EXPECT_EQ(scan.fileNames, (Names{"", "DEMO2.LMP", "demo1.lmp", ""}));
  EXPECT_EQ(scan.fileSelection, 1);
}

TEST_F(DirectoryScanTest, NormalisesTheNameField) {
  struct Case {
    std::string entry;
    std::string defaultExtension;
    std::string expected;
  };
  // Most of these folders and drives need not exist: the text is normalised all the same.
  // "\GAMES\DOOM\..\" collapses to "\GAMES\". In "\..\..\" the first pair goes together with the
  // leading backslash, and the "..\" left over is taken from the folder shown, which gives DOOM. A
  // bare ".." has no backslash, so it counts as a file part and gets a "*" in front.
  const std::vector<Case> cases = {
      {"c:\\games\\doom\\..\\*.lmp", "", "C:\\GAMES\\*.LMP"},
      {"C:\\..\\*.LMP", "", dos("/doom/demos/") + "*.LMP"},  // no folder left: the folder shown
      {"..\\*.LMP", "", dos("/doom/") + "*.LMP"},
      {"..", "", dos("/doom/demos/") + "*.."},
      {"", ".LMP", dos("/doom/demos/") + "*.LMP"},
      {".", "", dos("/doom/demos/") + "*"},
      {"\\A\\.\\B\\.LMP", "", "C:\\A\\B\\*.LMP"},
      {"C:/x/y/Z.LMP", "", "C:\\X\\Y\\Z.LMP"},
      {"z:\\*.lmp", "", "Z:\\*.LMP"},
      {"C:sub\\x", "", dos("/doom/demos/") + "SUB\\X"},
      // Above the root is taken as if no folder had been typed.
      {"C:\\..\\x\\*.LMP", "", dos("/doom/demos/") + "X\\*.LMP"},
      {"\\..\\..\\", "", dos("/doom/") + "*"},
  };
  // A fresh scan per case keeps the folder of one case out of the next.
  for (const Case& c : cases) EXPECT_EQ(scanned(c.entry, c.defaultExtension).entryText, c.expected) << c.entry;
}

// The steps build on each other: each text is resolved in the folder that the one before it left,
// first $TMP, then two levels up in DOOM.
TEST_F(DirectoryScanTest, RelativeNamesAreTakenInTheFolderShown) {
  scan.defaultExtension = ".LMP";
  typed("$tmp\\");
  EXPECT_EQ(scan.entryText, dos("/doom/demos/$TMP/") + "*.LMP");
  typed("..\\..\\*.LMP");
  EXPECT_EQ(scan.entryText, dos("/doom/") + "*.LMP");
  EXPECT_EQ(list(scan.fileNames, scan.fileCount), (Names{"E1M1.LMP"}));
  typed("e1m1.lmp");
  // The field shows upper case while spelledText keeps the letters as typed, which is the form
  // used to find the file.
  EXPECT_EQ(scan.entryText, dos("/doom/") + "E1M1.LMP");
  EXPECT_EQ(scan.spelledText, spelled("/doom/") + "e1m1.lmp");
  typed("C:");
  EXPECT_EQ(scan.entryText, dos("/doom/") + "*.LMP");
}

// Needs a host file system that tells demos from DEMOS. The field text is the same for both
// folders, so the file list and spelledFolder are what show which one was read.
TEST_F(DirectoryScanTest, TheFolderShownKeepsItsSpellingAndWhatIsTypedKeepsTheSpellingTyped) {
  mkdir((dir.path() + "/doom/DEMOS").c_str(), 0755);
  writeFile(dir.path() + "/doom/DEMOS/OTHER.LMP", "x");
  scan.defaultExtension = ".LMP";
  for (int pass = 0; pass < 2; ++pass) {  // the first text, and the field confirmed again
    // On the second pass the field's upper-case text literally spells the other folder, DEMOS.
    // Keeping the listing on demos shows that the remembered spelling wins over the text.
    rescanLists(scan);
    EXPECT_EQ(scan.entryText, dos("/doom/demos/") + "*.LMP");
    EXPECT_EQ(scan.spelledFolder, spelled("/doom/demos/"));
    EXPECT_EQ(list(scan.fileNames, scan.fileCount), (Names{"DEMO2.LMP", "demo1.lmp"}));
  }
  typed("..\\DEMOS\\");
  EXPECT_EQ(scan.entryText, dos("/doom/demos/") + "*.LMP");
  EXPECT_EQ(list(scan.fileNames, scan.fileCount), (Names{"OTHER.LMP"}));
  typed("..\\demos\\");
  EXPECT_EQ(list(scan.fileNames, scan.fileCount), (Names{"DEMO2.LMP", "demo1.lmp"}));
}

// "1:" is no drive letter, so the text cannot be split. It is still put in upper case, but the
// lists and the spelled folder stay those of the "*" scan copied into before.
TEST_F(DirectoryScanTest, AnUnsplittableTextLeavesTheListsAndEmptiesTheParts) {
  typed("*");
  const ScanState before = scan;
  typed("1:\\*.lmp");
  EXPECT_EQ(scan.entryText, "1:\\*.LMP");
  EXPECT_EQ(scan.fileNames, before.fileNames);
  EXPECT_EQ(scan.dirNames, before.dirNames);
  EXPECT_EQ(scan.fileCount, before.fileCount);
  // Joined, the three parts are empty only if each one is.
  EXPECT_EQ(scan.drivePart + scan.dirPart + scan.filePart, "");
  EXPECT_EQ(scan.spelledFolder, before.spelledFolder);
}

TEST_F(DirectoryScanTest, ShowsNothingWhereThereIsNothing) {
  scan.entryText = "Z:*.LMP";  // no such drive
  rescanLists(scan);
  // The placeholder takes up a list entry, so the count, not the size of the list, tells that
  // nothing was found.
  EXPECT_EQ(scan.fileCount, 0);
  EXPECT_EQ(scan.dirCount, 0);
  EXPECT_EQ(scan.fileNames, (Names{"", "(keine)", ""}));
  EXPECT_EQ(scan.dirNames, (Names{"", "(keine)", ""}));

  typed(dos("/doom/demos/$TMP/") + "*.LMP");
  // ".\" is not listed here, where it would come right after "..\" at the top; in the working
  // folder "$TMP\" sorts first and it stays.
  EXPECT_EQ(scan.dirNames, (Names{"", "..\\", ""}));
}

TEST_F(DirectoryScanTest, AFolderThatCannotBeReadStillHasTheWayOut) {
  mkdir((dir.path() + "/doom/demos/closed").c_str(), 0755);
  writeFile(dir.path() + "/doom/demos/closed/IN.LMP", "x");
  // The folder is closed after its file is written, as an ordinary user could not add one
  // afterwards. Root would read it in spite of mode 0, hence the scan as an unprivileged user
  // below.
  chmod((dir.path() + "/doom/demos/closed").c_str(), 0);
  testing_support::handToUnprivileged(dir.path());
  const std::string lists = testing_support::asUnprivileged([&] {
    ScanState closed = scanned(dos("/doom/demos/closed/"));
    std::string shown;
    // Every name is followed by "|" and each list by its count and a newline, so a blank,
    // "(keine)" and a blank with count 0 become "|(keine)||0".
    for (const Names* names : {&closed.fileNames, &closed.dirNames}) {
      for (const std::string& name : *names) shown += name + "|";
      shown += std::to_string(names == &closed.fileNames ? closed.fileCount : closed.dirCount) + "\n";
    }
    return shown;
  });
  EXPECT_EQ(lists, "|(keine)||0\n|..\\||1\n");
}

TEST_F(DirectoryScanTest, AFolderNobodyMayWriteIsListed) {
  mkdir((dir.path() + "/doom/demos/cdrom").c_str(), 0555);
  // mkdir's mode is cut by the process's umask; chmod sets exactly 0555.
  chmod((dir.path() + "/doom/demos/cdrom").c_str(), 0555);
  EXPECT_EQ(scanned("*.LMP").dirNames, (Names{"", "$TMP\\", "..\\", ".\\", "cdrom\\", ""}));
}

TEST_F(DirectoryScanTest, TheRootHasNoParentEntry) {
  typed("C:\\*.*");
  // An empty list would let the loop below pass without checking anything.
  ASSERT_GT(scan.dirCount, 0);
  for (int i = 1; i <= scan.dirCount; ++i) {
    EXPECT_NE(scan.dirNames[static_cast<std::size_t>(i)], "..\\");
    EXPECT_NE(scan.dirNames[static_cast<std::size_t>(i)], ".\\");
  }
}

TEST_F(DirectoryScanTest, ListsEveryMatchSorted) {
  // 3,000 entries take the host's directory read several batches.
  for (const int count : {250, 3000}) {
    SCOPED_TRACE(count);
    const std::string many = "/many" + std::to_string(count);
    mkdir((dir.path() + many).c_str(), 0755);
    // The numbers are padded to four digits, so the order of creation is also byte order and the
    // expected list needs no sorting.
    Names expected{""};
    for (int i = 1; i <= count; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "D%04d.LMP", i);
      writeFile(dir.path() + many + "/" + name, "");
      expected.emplace_back(name);
    }
    expected.emplace_back();
    scan.defaultExtension = ".LMP";
    typed(dos(many + "/"));
    EXPECT_EQ(scan.fileCount, count);
    EXPECT_EQ(scan.fileNames, expected);
  }
}

TEST_F(DirectoryScanTest, NamesInUtf8ShowInCodePage437) {
  mkdir((dir.path() + "/doom/demos/jürgen").c_str(), 0755);
  writeFile(dir.path() + "/doom/demos/jürgen/café.lmp", "x");
  writeFile(dir.path() + "/doom/demos/jürgen/\xFF.lmp", "x");
  // In code page 437 ü is 0x81 and Ü is 0x9A, so the field shows 0x9A while spelledFolder keeps
  // the 0x81 typed. The folder is found although its other letters were typed in capitals.
  const ScanState walked = scanned("J\x81RGEN\\");
  EXPECT_EQ(walked.entryText, dos("/doom/demos/") + "J\x9ARGEN\\*.LMP");
  EXPECT_EQ(walked.spelledFolder, spelled("/doom/demos/") + "J\x81RGEN\\");
  // A lone 0xFF is not valid UTF-8; it reaches the list as the same byte and sorts last.
  EXPECT_EQ(walked.fileNames, (Names{"", "caf\x82.lmp", "\xFF.lmp", ""}));
  EXPECT_EQ(scanned("*.*", "").dirNames, (Names{"", "$TMP\\", "..\\", ".\\", "j\x81rgen\\", ""}));
}

}  // namespace
}  // namespace dos
