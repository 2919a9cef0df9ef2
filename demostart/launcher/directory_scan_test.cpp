#include "directory_scan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "entry_text.h"
#include "test_support.h"

namespace dos {
namespace {

using testing_support::TempDir;
using testing_support::WorkingDirectory;
using testing_support::writeFile;

// A scratch tree; the working directory is its DOOM\DEMOS folder.
class DirectoryScanTest : public ::testing::Test {
 protected:
  // Returns the folder to work in.
  static std::string makeTree(const TempDir& dir) {
    for (const char* sub : {"/doom", "/doom/demos", "/doom/demos/$TMP", "/doom/ext.dir"}) {
      mkdir((dir.path() + sub).c_str(), 0755);
    }
    for (const char* file : {"/doom/demos/DEMO2.LMP", "/doom/demos/demo1.lmp", "/doom/demos/README",
                             "/doom/demos/.hidden.lmp", "/doom/E1M1.LMP", "/doom/NOTES"}) {
      writeFile(dir.path() + file, "x");
    }
    return dir.path() + "/doom/demos";
  }

  std::string dos(const std::string& relative) const {
    return upperCaseEntry(testing_support::dosPath(dir.path() + relative));
  }

  std::vector<std::string> list(const std::vector<std::string>& names, int count) const {
    return {names.begin() + 1, names.begin() + 1 + std::max(count, 1)};
  }

  TempDir dir;
  WorkingDirectory here{makeTree(dir)};
  ScanState scan;
};

TEST_F(DirectoryScanTest, FirstDisplayListsOnlyNamesWithoutExtensionUntilTheExtensionIsSet) {
  scan.entryText = "*.LMP";
  rescanLists(scan);
  EXPECT_EQ(scan.entryText, dos("/doom/demos/") + "*.LMP");
  EXPECT_EQ(scan.drivePart, "C:");
  EXPECT_EQ(scan.filePart, "*.LMP");
  EXPECT_EQ(scan.fileCount, 1);
  EXPECT_EQ(list(scan.fileNames, scan.fileCount), (std::vector<std::string>{"README"}));
  // "$TMP" sorts before ".", so ".\" stays.
  EXPECT_EQ(list(scan.dirNames, scan.dirCount), (std::vector<std::string>{"$TMP\\", "..\\", ".\\"}));

  scan.defaultExtension = ".LMP";
  rescanLists(scan);
  EXPECT_EQ(list(scan.fileNames, scan.fileCount), (std::vector<std::string>{"DEMO2.LMP", "demo1.lmp"}));
  EXPECT_EQ(scan.fileSelection, 1);
}

TEST_F(DirectoryScanTest, NormalisesTheNameField) {
  struct Case {
    std::string entry;
    std::string defaultExtension;
    std::string expected;
  };
  const std::string doom = dos("/doom/");
  const std::vector<Case> cases = {
      {"c:\\games\\doom\\..\\*.lmp", "", "C:\\GAMES\\*.LMP"},
      {"C:\\..\\*.LMP", "", "C:*.LMP"},
      {"..\\*.LMP", "", doom + "*.LMP"},
      {"..", "", dos("/doom/demos/") + "*.."},
      {"", ".LMP", dos("/doom/demos/") + "*.LMP"},
      {".", "", dos("/doom/demos/") + "*"},
      {"\\A\\.\\B\\.LMP", "", "C:\\A\\B\\*.LMP"},
      {"C:/x/y/Z.LMP", "", "C:\\X\\Y\\Z.LMP"},
      {"z:\\*.lmp", "", "Z:\\*.LMP"},
  };
  for (const Case& c : cases) {
    scan.entryText = c.entry;
    scan.defaultExtension = c.defaultExtension;
    rescanLists(scan);
    EXPECT_EQ(scan.entryText, c.expected) << c.entry;
  }
}

TEST_F(DirectoryScanTest, AnUnsplittableTextLeavesTheListsAndEmptiesTheParts) {
  scan.entryText = "*";
  rescanLists(scan);
  const ScanState before = scan;
  scan.entryText = "1:\\*.lmp";
  rescanLists(scan);
  EXPECT_EQ(scan.entryText, "1:\\*.LMP");
  EXPECT_EQ(scan.fileNames, before.fileNames);
  EXPECT_EQ(scan.dirNames, before.dirNames);
  EXPECT_EQ(scan.fileCount, before.fileCount);
  EXPECT_EQ(scan.drivePart + scan.dirPart + scan.filePart, "");
}

TEST_F(DirectoryScanTest, ShowsNothingWhereThereIsNothing) {
  scan.entryText = "Z:*.LMP";  // no such drive
  rescanLists(scan);
  EXPECT_EQ(scan.fileCount, 0);
  EXPECT_EQ(scan.dirCount, 0);
  EXPECT_EQ(scan.fileNames[1], "(keine)");
  EXPECT_EQ(scan.dirNames[1], "(keine)");
  EXPECT_EQ(scan.fileNames[2], "");

  scan.entryText = dos("/doom/demos/$TMP/") + "*.LMP";
  rescanLists(scan);
  EXPECT_EQ(list(scan.dirNames, scan.dirCount), (std::vector<std::string>{"..\\"}));
}

TEST_F(DirectoryScanTest, AFolderKeepsItsSpellingWhereUpperCaseNamesAnother) {
  mkdir((dir.path() + "/doom/DEMOS").c_str(), 0755);
  writeFile(dir.path() + "/doom/DEMOS/OTHER.LMP", "x");
  scan.defaultExtension = ".LMP";
  for (int pass = 0; pass < 2; ++pass) {  // the first text, and the field confirmed again
    rescanLists(scan);
    EXPECT_EQ(list(scan.fileNames, scan.fileCount), (std::vector<std::string>{"DEMO2.LMP", "demo1.lmp"}));
    EXPECT_NE(scan.entryText.find("\\DOOM\\demos\\*.LMP"), std::string::npos) << scan.entryText;
  }
}

TEST_F(DirectoryScanTest, TheRootHasNoParentEntry) {
  scan.entryText = "C:\\*.*";
  rescanLists(scan);
  ASSERT_GT(scan.dirCount, 0);
  for (int i = 1; i <= scan.dirCount; ++i) {
    EXPECT_NE(scan.dirNames[static_cast<std::size_t>(i)], "..\\");
    EXPECT_NE(scan.dirNames[static_cast<std::size_t>(i)], ".\\");
  }
}

TEST_F(DirectoryScanTest, ShowsTheFirstTwoHundredOfMoreMatches) {
  mkdir((dir.path() + "/many").c_str(), 0755);
  for (int i = 0; i < 250; ++i) writeFile(dir.path() + "/many/D" + std::to_string(i) + ".LMP", "");
  scan.defaultExtension = ".LMP";
  scan.entryText = dos("/many/");
  rescanLists(scan);
  EXPECT_EQ(scan.fileCount, 200);
  EXPECT_TRUE(std::is_sorted(scan.fileNames.begin() + 1, scan.fileNames.begin() + 201));
  EXPECT_EQ(scan.fileNames[200].empty(), false);
}

}  // namespace
}  // namespace dos
