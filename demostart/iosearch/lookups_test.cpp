/*
 * Runs the lookups against real files in a temporary folder that the fixture fills anew for each
 * test. The tests rely on the fixture's exact names, sizes and times, and impossibleNames gives
 * the three public lookups one common list of failures. Since the found entry outlives a search,
 * some tests first find a file and then check that failed searches leave its size in place.
 */
#include "lookups.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dos_entry.h"
#include "entry_texts.h"
#include "test_support.h"

namespace dos {
namespace {

using testing_support::dosPath;
using testing_support::setModificationTime;
using testing_support::writeFile;

// Names that no lookup can find, whatever the directory holds.
std::vector<std::string> impossibleNames() {
  // Several names depend on what SetUp creates. "A\0B" is built with its length so that the zero
  // byte stays in; cut there, it would become "A", which exists. "dangling" is a link without a
  // target, and "DEMO1.LMP\X" uses a file as a folder. The names of 5000 and 300 characters exceed
  // Linux's limits for a path and for one component.
  return {"",
          "D:\\X",
          "1:X",
          "missing",
          "missing\\X",
          "/" + std::string(5000, 'x'),
          std::string(300, 'x'),
          std::string("A\0B", 3),
          "dangling",
          "DEMO1.LMP\\X"};
}

class Lookups : public testing_support::InTempDir {
 protected:
  void SetUp() override {
    mkdir("Doom", 0755);
    writeFile("Doom/DEMO1.LMP", std::string(12345, 'x'));
    setModificationTime("Doom/DEMO1.LMP", 1995, 3, 3, 14, 5, 30);
    writeFile("DEMO1.LMP", "");
    writeFile("A", "");
    writeFile("locked.lmp", "");
    ASSERT_TRUE(testing_support::makeReadOnly("locked.lmp"));
    writeFile(".profile", "");
    // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test.
    mkfifo("fifo", 0644);
    symlink("Doom", "dirlink");
    symlink("nowhere", "dangling");
  }
};

TEST_F(Lookups, DirExistsForRootsAndDirectoriesOnly) {
  struct Case {
    std::string path;
    bool exists;
  };
  const std::vector<Case> cases = {
      {"C:\\", true},
      {"c:/", true},
      {"\\", true},
      {dosPath(dir_.path()) + "\\DOOM\\", true},
      {dosPath(dir_.path()) + "\\doom", true},
      {"DOOM", true},
      {"DOOM\\", true},
      {"C:DOOM\\", true},
      {"DOOM\\\\", false},  // one trailing backslash only
      {"dirlink", true},
      {"DOOM\\DEMO1.LMP", false},
      {dosPath(dir_.path()) + "\\DOOM\\DEMO1.LMP", false},
      {"C:", true},  // the drive's current directory
      {"D:\\", false},
      {"fifo", false},
  };
  // Compared after every case, so that a changed working directory is reported with the path that
  // caused it.
  const std::filesystem::path before = std::filesystem::current_path();
  for (const Case& c : cases) {
    EXPECT_EQ(ioDirExists(c.path), c.exists) << c.path;
    EXPECT_EQ(std::filesystem::current_path(), before) << c.path;
  }
  for (const std::string& name : impossibleNames()) EXPECT_FALSE(ioDirExists(name)) << name.substr(0, 40);
}

TEST_F(Lookups, FileExistsWhenItOpensForReading) {
  struct Case {
    std::string name;
    bool exists;
  };
  const std::vector<Case> cases = {
      {"DOOM\\DEMO1.LMP", true}, {"doom/demo1.lmp", true},   {dosPath(dir_.path()) + "\\DOOM\\DEMO1.LMP", true},
      {"*.LMP", false},          {"DOOM\\DEMO?.LMP", false}, {"DOOM", false},
      {"locked.lmp", true},      {".PROFILE", true},         {"fifo", true},  // opens without waiting for a writer
  };
  for (const Case& c : cases) EXPECT_EQ(ioFileExists(c.name), c.exists) << c.name;
  for (const std::string& name : impossibleNames()) EXPECT_FALSE(ioFileExists(name)) << name.substr(0, 40);

  // Root can read a file whatever its mode, so the refusal shows only when the check runs as an
  // unprivileged user, who is handed the folder first.
  chmod("A", 0);
  testing_support::handToUnprivileged(dir_.path());
  EXPECT_EQ(testing_support::asUnprivileged([] { return ioFileExists("A") ? "exists" : "missing"; }), "missing");
}

TEST_F(Lookups, FindFileKeepsTheFoundEntry) {
  ASSERT_TRUE(ioFindFile(dosPath(dir_.path()) + "\\DOOM\\DEMO1.LMP"));
  EXPECT_EQ(ioFoundSize(), 12345u);
  EXPECT_EQ(ioDateText(ioFoundDate()), "03.03.95");
  EXPECT_EQ(ioTimeText(ioFoundTime()), "14:05");
  // The low five bits of a DOS time count steps of two seconds: 30 seconds are stored as 15.
  EXPECT_EQ(ioFoundTime() & 0x1F, 15);
  EXPECT_EQ(ioAttrText(ioFoundAttr()), "...A");

  for (const std::string& name : impossibleNames()) {
    EXPECT_FALSE(ioFindFile(name)) << name.substr(0, 40);
    EXPECT_EQ(ioFoundSize(), 12345u) << "a failed lookup keeps the entry";
  }
  // The found entry is a copy, so its size stays readable after the file is deleted.
  ASSERT_EQ(unlink("Doom/DEMO1.LMP"), 0);
  EXPECT_FALSE(ioFindFile("DOOM\\DEMO1.LMP"));
  EXPECT_EQ(ioFoundSize(), 12345u);
}

TEST_F(Lookups, FindFileSeesEveryKindOfEntry) {
  struct Case {
    std::string name;
    std::uint8_t attributes;
  };
  // The attributes come from the host file: a leading dot gives hidden, missing write permission
  // read-only, a pipe system. "dirlink" shows that a link takes the attributes of its target.
  const std::vector<Case> cases = {
      {"DEMO1.LMP", attr::archive},
      {"LOCKED.LMP", attr::archive | attr::readOnly},
      {".profile", attr::archive | attr::hidden},
      {"DOOM", attr::directory},
      {"dirlink", attr::directory},
      {"fifo", attr::system},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(ioFindFile(c.name)) << c.name;
    EXPECT_EQ(ioFoundAttr(), c.attributes) << c.name;
  }
  // These name a drive, a root or a folder with a trailing separator, not an entry, though
  // ioDirExists accepts them all.
  for (const char* notAName : {"C:", "C:\\", "DOOM\\"}) EXPECT_FALSE(ioFindFile(notAName)) << notAName;
}

TEST_F(Lookups, FindFileTakesTheFirstSpellingInByteOrder) {
  // Each spelling has its own size, which tells the tests which file was found. Capitals sort
  // before small letters in byte order, so "DUP.lmp" comes before "Dup.lmp" and "dup.LMP".
  writeFile("Dup.lmp", "1");
  writeFile("dup.LMP", "22");
  writeFile("DUP.lmp", "333");
  // No file has exactly this spelling, so the byte order decides.
  ASSERT_TRUE(ioFindFile("dUP.LMP"));
  EXPECT_EQ(ioFoundSize(), 3u);  // "DUP.lmp"
  ASSERT_TRUE(ioFindFile("dup.LMP"));
  EXPECT_EQ(ioFoundSize(), 2u);  // the exact spelling first
}

TEST_F(Lookups, FindFileWithWildcardsTakesTheFirstMatch) {
  ASSERT_TRUE(ioFindFile("DOOM\\*.LMP"));
  EXPECT_EQ(ioFoundSize(), 12345u);
  EXPECT_FALSE(ioFindFile("DOOM\\*.TXT"));
}

TEST_F(Lookups, FindFileMapsDatesAndSizes) {
  writeFile("old", "");
  // DOS dates begin with 1980, so an earlier time is raised to the first moment they can hold.
  setModificationTime("old", 1975, 5, 5);
  writeFile("future", "");
  setModificationTime("future", 2030, 12, 24, 18, 30, 2);
  writeFile("far", "");
  // The seven bits of the year reach 1980 + 127 = 2107, so 2110 is held at the last moment that
  // fits.
  setModificationTime("far", 2110, 1, 1);
  const int fd = open("huge", O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  // Sets the length to 5 GiB without writing data. That is 5,368,709,120 bytes, more than 32 bits
  // hold; the size is expected to stop at the maximum and not wrap to 1,073,741,824.
  ASSERT_EQ(ftruncate(fd, 5LL << 30), 0);
  close(fd);

  ASSERT_TRUE(ioFindFile("OLD"));
  EXPECT_EQ(ioDateText(ioFoundDate()) + " " + ioTimeText(ioFoundTime()), "01.01.80 00:00");
  ASSERT_TRUE(ioFindFile("FUTURE"));
  EXPECT_EQ(ioDateText(ioFoundDate()) + " " + ioTimeText(ioFoundTime()), "24.12.30 18:30");
  ASSERT_TRUE(ioFindFile("FAR"));
  // Year 127, month 12 and day 31 make 31.12.2107; the time below is 23:59:58, its seconds stored
  // as 29.
  EXPECT_EQ(ioFoundDate(), (127 << 9) | (12 << 5) | 31);
  EXPECT_EQ(ioFoundTime(), (23 << 11) | (59 << 5) | 29);
  ASSERT_TRUE(ioFindFile("HUGE"));
  EXPECT_EQ(ioFoundSize(), 4'294'967'295u);
}

}  // namespace
}  // namespace dos
