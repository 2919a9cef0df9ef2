/*
 * Checks directory listings against real files, links, FIFOs and folders made in temporary
 * directories. Most tests change into such a directory and compare sorted names, because the host
 * gives entries in no fixed order; one test checks that very order against readdir. The later
 * tests cover the limits of the target lists, the value lists beside the names, and masks or
 * permissions that must yield nothing.
 */
#include "list_directory.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dos_entry.h"
#include "match_pattern.h"
#include "test_support.h"

namespace dos {
namespace {

using testing_support::dosPath;
using testing_support::makeReadOnly;
using testing_support::setModificationTime;
using testing_support::TempDir;
using testing_support::WorkingDirectory;
using testing_support::writeFile;

using Names = std::vector<std::string>;

// Host names, and the DOS names they are listed under.
const Names kOddNames = {"a b.lmp", "it's \"q\".lmp", "ctl\x01\x1b.lmp", "\x84\x94\xE1.lmp", "café.lmp", "☺.lmp"};
// "é" becomes the single DOS byte 0x82. The three bytes of "☺" stay as they are, and so do
// \x84\x94\xE1, which are not valid UTF-8.
const Names kOddDosNames = {"a b.lmp",          "it's \"q\".lmp", "ctl\x01\x1b.lmp",
                            "\x84\x94\xE1.lmp", "caf\x82.lmp",    "\xE2\x98\xBA.lmp"};

// The names a search stores from index 1 of a 201-element list, sorted.
Names listed(std::string_view mask, int mode) {
  // 201 elements leave room for exactly 200 names from index 1, so the count limit and the end of
  // the list coincide.
  Names names(201);
  const int count = ioListDirectory(mask, mode, 200, names, 1);
  Names result(names.begin() + 1, names.begin() + 1 + count);
  std::sort(result.begin(), result.end());
  return result;
}

Names sorted(Names names) {
  std::sort(names.begin(), names.end());
  return names;
}

// A directory with every kind of entry the searches have to tell apart.
class ListDirectory : public testing_support::InTempDir {
 protected:
  void SetUp() override {
    for (const char* name :
         {"README", "Makefile", "DEMO1.LMP", "demo2.lmp", "my.demo.lmp", "notes.txt", ".hidden.lmp", "locked.lmp"}) {
      writeFile(name, "data");
    }
    for (const std::string& name : kOddNames) writeFile(name, "");
    ASSERT_TRUE(makeReadOnly("locked.lmp"));
    // A link is listed as what it leads to: link.lmp as a file, dirlink as a directory. The two
    // dangling ones may not appear in either mode.
    symlink("DEMO1.LMP", "link.lmp");
    symlink("nowhere", "dangling.lmp");
    symlink("nowhere", "danglingdir");
    // The FIFO matches "*.LMP" by name but is neither a file nor a directory, so no expected list
    // holds it.
    mkfifo("fifo.lmp", 0644);
    mkdir("Sub", 0755);
    mkdir(".hiddendir", 0755);
    // Directories mode wants the attribute to be exactly 16, so a read-only bit for this folder
    // would make it vanish from the list.
    mkdir("lockeddir", 0555);
    mkdir("dir.ext", 0755);
    symlink("Sub", "dirlink");
  }
};

TEST_F(ListDirectory, FilesModeTakesNormalFilesOnly) {
  // A "*" without a dot takes just the names that have no extension, while "*.*" below takes both
  // kinds.
  EXPECT_EQ(listed("*", search_mode::files), sorted({"Makefile", "README"}));
  Names all = {"README", "Makefile", "DEMO1.LMP", "demo2.lmp", "my.demo.lmp", "notes.txt", "locked.lmp", "link.lmp"};
  all.insert(all.end(), kOddDosNames.begin(), kOddDosNames.end());
  EXPECT_EQ(listed("*.*", search_mode::files), sorted(all));
  Names lmp = {"DEMO1.LMP", "demo2.lmp", "my.demo.lmp", "locked.lmp", "link.lmp"};
  lmp.insert(lmp.end(), kOddDosNames.begin(), kOddDosNames.end());
  EXPECT_EQ(listed("*.LMP", search_mode::files), sorted(lmp));
  EXPECT_EQ(listed("DEMO?.LMP", search_mode::files), sorted({"DEMO1.LMP", "demo2.lmp"}));
  // The pattern matches the DOS form: é is one character there.
  EXPECT_EQ(listed("CAF?.LMP", search_mode::files), Names{"caf\x82.lmp"});
}

TEST_F(ListDirectory, DirectoriesModeTakesPlainDirectoriesWithABackslash) {
  // A directory nobody may write is listed all the same.
  EXPECT_EQ(listed("*.*", search_mode::directories),
            sorted({".\\", "..\\", "Sub\\", "dir.ext\\", "dirlink\\", "lockeddir\\"}));
  // Without a dot in the pattern "dir.ext" drops out, and ".." with it, but "." still matches.
  EXPECT_EQ(listed("*", search_mode::directories), sorted({".\\", "Sub\\", "dirlink\\", "lockeddir\\"}));
}

TEST_F(ListDirectory, FindsTheDirectoryWithoutRegardToCase) {
  writeFile("Sub/inner.lmp", "");
  EXPECT_EQ(listed("SUB\\*.LMP", search_mode::files), Names{"inner.lmp"});
  // With no separator after the colon the path starts at the working directory, and "/" separates
  // as well as "\".
  EXPECT_EQ(listed("c:sub/*.lmp", search_mode::files), Names{"inner.lmp"});
  EXPECT_EQ(listed(dosPath(dir_.path()) + "\\SUB\\*.LMP", search_mode::files), Names{"inner.lmp"});
  EXPECT_EQ(listed("C:*", search_mode::files), sorted({"Makefile", "README"}));
}

TEST_F(ListDirectory, TheRootHasNoDotEntries) {
  const Names root = listed("C:\\*.*", search_mode::directories);
  EXPECT_FALSE(root.empty());
  EXPECT_EQ(std::count(root.begin(), root.end(), ".\\"), 0);
  EXPECT_EQ(std::count(root.begin(), root.end(), "..\\"), 0);
  // The parent of the root is the root itself. It is recognised by device and inode, so this
  // spelling must leave out the dot entries too.
  EXPECT_EQ(listed("\\..\\*.*", search_mode::directories), root);
}

TEST(ListDirectoryLimits, StopsAtTheMaximumCount) {
  TempDir dir;
  WorkingDirectory here(dir.path());
  // 50 files more than the limit, so the search has to stop before the directory ends.
  for (int i = 0; i < 250; ++i) writeFile("D" + std::to_string(1000 + i) + ".LMP", "");
  Names names(201, "old");
  EXPECT_EQ(ioListDirectory("*.LMP", search_mode::files, 200, names, 1), 200);
  EXPECT_EQ(names[0], "old");
  Names stored(names.begin() + 1, names.end());
  std::sort(stored.begin(), stored.end());
  // In a sorted list equal names are neighbours, so finding no such pair proves that none was
  // stored twice.
  EXPECT_EQ(std::adjacent_find(stored.begin(), stored.end()), stored.end());
  // The pattern also fails for an element left empty or still holding "old".
  for (const std::string& name : stored) EXPECT_TRUE(matchPattern("D????.LMP", name)) << name;
}

TEST(ListFolder, GivesBothListsWhole) {
  TempDir dir;
  WorkingDirectory here(dir.path());
  Names expected;
  for (int i = 0; i < 1000; ++i) {
    expected.push_back("D" + std::to_string(1000 + i) + ".LMP");
    writeFile(expected.back(), "");
  }
  writeFile("NOTES.TXT", "");
  writeFile(".HIDDEN.LMP", "");
  mkfifo("FIFO.LMP", 0644);
  mkdir("SUB.LMP", 0755);
  mkdir(".hidden", 0755);
  symlink("SUB.LMP", "link");
  // Of the entries added after the loop only this one joins the files, since it leads to a file
  // and fits the pattern. SUB.LMP fits too but is a folder, and "link" leads to it.
  symlink("D1000.LMP", "LINK.LMP");
  expected.push_back("LINK.LMP");
  std::sort(expected.begin(), expected.end());
  Names files = {"kept"};
  Names folders;
  // A bare drive stands for its working directory. The entry already in files has to survive, as
  // names are appended.
  listFolder("C:", "*.LMP", files, folders);
  EXPECT_EQ(files.front(), "kept");
  EXPECT_EQ(sorted(Names(files.begin() + 1, files.end())), expected);
  EXPECT_EQ(sorted(folders), (Names{"..\\", ".\\", "SUB.LMP\\", "link\\"}));
  // The same as the two searches of ioListDirectory.
  Names names(1100);
  // 1100 elements exceed the 1001 expected names, so the limit plays no part in the comparison.
  const int count = ioListDirectory("*.LMP", search_mode::files, 1100, names, 0);
  EXPECT_EQ(sorted(Names(names.begin(), names.begin() + count)), expected);

  Names none;
  listFolder("missing\\", "*.LMP", none, none);
  EXPECT_EQ(none, Names{});
}

TEST(ListFolder, ReadsAPatternWithAFolderInItApart) {
  TempDir dir;
  WorkingDirectory here(dir.path());
  mkdir("X.V19", 0755);
  writeFile("X.V19/E1.LMP", "");
  writeFile("TOP.LMP", "");
  Names files;
  Names folders;
  // Wildcards work in the last component only: "*.V19" is taken as a folder's literal name, which
  // does not exist.
  listFolder(dosPath(dir.path()) + "\\", "*.V19\\*.LMP", files, folders);
  EXPECT_EQ(files, Names{});  // "*.V19" names no folder
  listFolder(dosPath(dir.path()) + "\\", "X.V19\\*.LMP", files, folders);
  // TOP.LMP is missing because the files come from X.V19 alone, while the folders are still those
  // of the folder itself.
  EXPECT_EQ(files, Names{"E1.LMP"});
  // Each name stands twice because both calls appended to the same list.
  EXPECT_EQ(sorted(folders), sorted({".\\", "..\\", "X.V19\\", ".\\", "..\\", "X.V19\\"}));
}

TEST(ListDirectoryLimits, KeepsTheHostsOrder) {
  TempDir dir;
  WorkingDirectory here(dir.path());
  // Multiples of 3 become .TXT files, so 14 of the 40 have to be skipped without disturbing the
  // order of the other 26.
  for (int i = 0; i < 40; ++i) writeFile("F" + std::to_string(i) + (i % 3 ? ".LMP" : ".TXT"), "");
  Names expected;
  // The expected order comes straight from readdir. The directory does not change afterwards, so
  // the searches meet the entries in the same order and nothing may be sorted here.
  DIR* stream = opendir(".");
  while (const dirent* entry = readdir(stream)) {
    if (matchPattern("*.LMP", entry->d_name)) expected.emplace_back(entry->d_name);
  }
  closedir(stream);
  Names names(expected.size());
  ASSERT_EQ(ioListDirectory("*.LMP", search_mode::files, static_cast<int>(names.size()), names, 0),
            static_cast<int>(expected.size()));
  EXPECT_EQ(names, expected);
  Names all;
  Names folders;
  // An empty folder reads the working directory.
  listFolder("", "*.LMP", all, folders);
  EXPECT_EQ(all, expected);
  Names one(1);
  // With room for one name the result is the first match the host gives, not the first by
  // alphabet.
  EXPECT_EQ(ioListDirectory("*.LMP", search_mode::files, 1, one, 0), 1);
  EXPECT_EQ(one[0], expected[0]);
}

TEST(ListDirectoryLimits, EmptiesTheUnusedElementsAndNothingElse) {
  TempDir dir;
  WorkingDirectory here(dir.path());
  for (const char* name : {"A.LMP", "B.LMP", "C.LMP"}) writeFile(name, "");
  Names names(10, "old");
  // Five elements from index 2 are in play: 2 to 4 receive names, 5 and 6 are emptied, and 7 to 9
  // lie outside and stay "old".
  EXPECT_EQ(ioListDirectory("*.LMP", search_mode::files, 5, names, 2), 3);
  EXPECT_EQ(sorted(Names(names.begin() + 2, names.begin() + 5)), sorted({"A.LMP", "B.LMP", "C.LMP"}));
  EXPECT_EQ(Names(names.begin(), names.begin() + 2), Names(2, "old"));
  EXPECT_EQ(Names(names.begin() + 5, names.begin() + 7), Names(2, ""));
  EXPECT_EQ(Names(names.begin() + 7, names.end()), Names(3, "old"));

  Names untouched(4, "old");
  EXPECT_EQ(ioListDirectory("*.LMP", search_mode::files, 0, untouched, 1), 0);
  EXPECT_EQ(untouched, Names(4, "old"));

  Names tight(3, "old");  // room for two names from index 1
  EXPECT_EQ(ioListDirectory("*.LMP", search_mode::files, 200, tight, 1), 2);
  EXPECT_EQ(tight.size(), 3u);
  // Starting right at the end leaves no room, so the call returns 0 before it searches.
  EXPECT_EQ(ioListDirectory("*.LMP", search_mode::files, 200, tight, 3), 0);
}

TEST(ListDirectoryValues, FillsTheWantedListsAtTheNamesPositions) {
  TempDir dir;
  WorkingDirectory here(dir.path());
  writeFile("SMALL.LMP", "12");
  writeFile("BIG.LMP", std::string(1000, 'x'));
  writeFile("LOCKED.LMP", "");
  setModificationTime("SMALL.LMP", 1995, 3, 3, 14, 5, 30);
  // A date before 1980 cannot be packed and is raised to 1 January 1980, 00:00, which gives the
  // date 33 and the time 0 checked below.
  setModificationTime("BIG.LMP", 1975, 1, 1);
  ASSERT_TRUE(makeReadOnly("LOCKED.LMP"));
  Names names(4);
  // The filler 7 differs from the -1 mark, so the lists count as wanted, and it shows that index 0
  // is not written.
  std::vector<std::uint32_t> sizes(4, 7);
  std::vector<std::uint16_t> dates(4, 7);
  std::vector<std::uint16_t> times(4, 7);
  std::vector<std::uint8_t> attributes(4, 7);
  ASSERT_EQ(ioListDirectory("*.LMP", search_mode::files, 3, names, 1, {sizes, dates, times, attributes}), 3);
  EXPECT_EQ(sizes[0], 7u);
  // The order is the host's, so each name is looked up before its values are compared.
  for (std::size_t i = 1; i < 4; ++i) {
    if (names[i] == "SMALL.LMP") {
      EXPECT_EQ(sizes[i], 2u);
      EXPECT_EQ(dates[i], (15 << 9) | (3 << 5) | 3);
      EXPECT_EQ(times[i], (14 << 11) | (5 << 5) | 15);
      EXPECT_EQ(attributes[i], attr::archive);
    } else if (names[i] == "BIG.LMP") {
      EXPECT_EQ(sizes[i], 1000u);
      EXPECT_EQ(dates[i], (1 << 5) | 1);
      EXPECT_EQ(times[i], 0);
    } else {
      EXPECT_EQ(names[i], "LOCKED.LMP");
      EXPECT_EQ(attributes[i], attr::archive | attr::readOnly);
    }
  }
}

TEST(ListDirectoryValues, LeavesAListThatStartsWithMinusOneAlone) {
  TempDir dir;
  WorkingDirectory here(dir.path());
  writeFile("A.LMP", "12");
  Names names(3);
  std::vector<std::uint32_t> sizes(3, 0xFFFF'FFFF);
  std::vector<std::uint16_t> dates(3, 0xFFFF);
  // Only the first element decides: the fives behind the mark must stay as well.
  std::vector<std::uint16_t> times = {0xFFFF, 5, 5};
  std::vector<std::uint8_t> attributes = {0, 0};  // shorter than the names
  EXPECT_EQ(ioListDirectory("*.LMP", search_mode::files, 2, names, 0, {sizes, dates, times, attributes}), 1);
  EXPECT_EQ(sizes, std::vector<std::uint32_t>(3, 0xFFFF'FFFF));
  EXPECT_EQ(dates, std::vector<std::uint16_t>(3, 0xFFFF));
  EXPECT_EQ(times, (std::vector<std::uint16_t>{0xFFFF, 5, 5}));
  EXPECT_EQ(attributes, (std::vector<std::uint8_t>{attr::archive, 0}));
  // The list's first element is judged before it is filled.
  std::vector<std::uint32_t> sizesFromZero(1, 0);
  EXPECT_EQ(ioListDirectory("*.LMP", search_mode::files, 1, names, 0, {sizesFromZero, {}, {}, {}}), 1);
  EXPECT_EQ(sizesFromZero[0], 2u);
}

TEST(ListDirectoryFailures, GiveZeroAndEmptyElements) {
  TempDir dir;
  WorkingDirectory here(dir.path());
  writeFile("notes.txt", "");
  writeFile("A.LMP", "");
  // The masks fail in different ways: a missing folder, drives other than C:, a file in a folder's
  // place, a pattern without a match, masks without a pattern, names too long for the host. The
  // last one is given its length of 7 because the embedded zero byte would otherwise end the
  // string.
  const std::vector<std::string> masks = {
      "missing\\*.*",
      "D:\\*.*",
      "1:*.*",
      "notes.txt\\*.*",
      "*.XYZ",
      "C:\\",
      "",
      "/" + std::string(5000, 'x') + "/*.*",
      std::string(300, 'x') + "\\*.*",
      std::string("A\0B\\*.*", 7),
  };
  for (const std::string& mask : masks) {
    Names names(5, "old");
    EXPECT_EQ(ioListDirectory(mask, search_mode::files, 3, names, 1), 0) << mask.substr(0, 40);
    // A failed search looks like one without matches: the three elements in play are emptied and
    // their neighbours keep "old".
    EXPECT_EQ(names, (Names{"old", "", "", "", "old"})) << mask.substr(0, 40);
  }
}

TEST(ListDirectoryFailures, FoldersThatCannotBeReadOrSearchedListNothing) {
  TempDir dir;
  WorkingDirectory here(dir.path());
  for (const char* folder : {"closed", "unsearchable", "unreadable"}) {
    mkdir(folder, 0755);
    writeFile(std::string(folder) + "/A.LMP", "");
  }
  chmod("closed", 0);
  chmod("unsearchable", 0444);  // the names can be read, the entries not examined
  chmod("unreadable", 0111);    // entries can be examined, but not found
  // Permission bits do not stop root, so the listing has to run without its rights to show their
  // effect.
  testing_support::handToUnprivileged(dir.path());
  const std::string shown = testing_support::asUnprivileged([] {
    std::string text;
    // The last mask names the file exactly, yet it is not found either, because a search reads the
    // folder instead of trying the name.
    for (const char* mask : {"closed\\*.LMP", "unsearchable\\*.LMP", "unreadable\\*.LMP", "unreadable\\A.LMP"}) {
      for (const std::string& name : listed(mask, search_mode::files)) text += name + " ";
      text += "| ";
    }
    return text;
  });
  // Each of the four masks adds its separator and no name.
  EXPECT_EQ(shown, "| | | | ");
  // The owner, before the permissions were taken, saw the demo in each.
  chmod("closed", 0755);
  // With the permissions back the file is listed, so the empty results above came from the
  // permissions.
  EXPECT_EQ(listed("closed\\*.LMP", search_mode::files), Names{"A.LMP"});
}

}  // namespace
}  // namespace dos
