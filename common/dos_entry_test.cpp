/*
 * Checks the packing of dates, sizes and attributes, first through the small functions with plain
 * values, then through dosEntryAt on real files. Each file test builds its entries in a TempDir of
 * its own and compares the result with a table of expected values. Some lookups go through an open
 * directory descriptor and others through AT_FDCWD with a path, so both ways of naming an entry
 * are covered.
 */
#include "dos_entry.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>
#include <string>
#include <vector>

#include "test_support.h"

namespace dos {
namespace {

using testing_support::localTime;
using testing_support::makeReadOnly;
using testing_support::setModificationTime;
using testing_support::TempDir;
using testing_support::writeFile;

// Spelled out again here because the limits in dos_entry.cpp sit in an unnamed namespace and
// cannot be reached.
constexpr std::uint16_t kFirstDate = (1 << 5) | 1;
constexpr std::uint16_t kLastDate = (127 << 9) | (12 << 5) | 31;
constexpr std::uint16_t kLastTime = (23 << 11) | (59 << 5) | 29;

// The rows hold both ends of the range and the second beyond each: 31 Dec 1979 23:59:59 gives the
// first stamp, 1 Jan 2108 00:00 the last. Odd seconds are rounded down, so 59 is stored as 29.
// With a 64-bit time_t, the two numeric limits give years too large for localtime_r and so reach
// the branch for its failure.
TEST(DosStamp, PacksLocalTimeWithinTheDosRange) {
  struct Case {
    std::time_t when;
    std::uint16_t date;
    std::uint16_t time;
  };
  const std::vector<Case> cases = {
      {localTime(1995, 3, 3, 14, 5, 30), (15 << 9) | (3 << 5) | 3, (14 << 11) | (5 << 5) | 15},
      {localTime(2030, 6, 15, 23, 59, 59), (50 << 9) | (6 << 5) | 15, (23 << 11) | (59 << 5) | 29},
      {localTime(1980, 1, 1, 0, 0, 0), kFirstDate, 0},
      {localTime(1980, 6, 15, 10, 20, 30), (6 << 5) | 15, (10 << 11) | (20 << 5) | 15},
      {localTime(1979, 12, 31, 23, 59, 59), kFirstDate, 0},
      {localTime(1975, 6, 1, 12, 0, 0), kFirstDate, 0},
      {localTime(1900, 1, 1, 0, 0, 0), kFirstDate, 0},
      {localTime(2107, 1, 1, 0, 0, 0), (127 << 9) | (1 << 5) | 1, 0},
      {localTime(2107, 12, 31, 23, 59, 59), kLastDate, kLastTime},
      {localTime(2108, 1, 1, 0, 0, 0), kLastDate, kLastTime},
      {localTime(2500, 7, 7, 7, 7, 7), kLastDate, kLastTime},
      {std::numeric_limits<std::time_t>::max(), kLastDate, kLastTime},
      {std::numeric_limits<std::time_t>::min(), kFirstDate, 0},
  };
  for (const Case& c : cases) {
    const DosStamp stamp = dosStamp(c.when);
    EXPECT_EQ(stamp.date, c.date) << c.when;
    EXPECT_EQ(stamp.time, c.time) << c.when;
  }
}

TEST(DosSize, ShowsFourGibibytesAndMoreAsTheLargest32BitCount) {
  EXPECT_EQ(dosSize(0), 0u);
  EXPECT_EQ(dosSize(12345), 12345u);
  EXPECT_EQ(dosSize(0xFFFF'FFFFLL), 0xFFFF'FFFFu);
  // The first size that no longer fits: a plain cast to 32 bits would show it as 0.
  EXPECT_EQ(dosSize(0x1'0000'0000LL), 0xFFFF'FFFFu);
  EXPECT_EQ(dosSize(1LL << 50), 0xFFFF'FFFFu);
}

TEST(HiddenName, IsALeadingDotButNotTheDirectoryEntries) {
  EXPECT_TRUE(isHiddenName(".profile"));
  EXPECT_TRUE(isHiddenName("..."));
  EXPECT_TRUE(isHiddenName("..x"));
  EXPECT_FALSE(isHiddenName("."));
  EXPECT_FALSE(isHiddenName(".."));
  EXPECT_FALSE(isHiddenName("a.b"));
  EXPECT_FALSE(isHiddenName(""));
}

TEST(DosEntryAt, MapsHostEntriesToDosAttributes) {
  TempDir dir;
  writeFile(dir.file("plain.txt"), "12345");
  writeFile(dir.file("locked.txt"), "");
  // The read-only bit comes from asking whether this process may write, so the test stops here if
  // that cannot be arranged.
  ASSERT_TRUE(makeReadOnly(dir.file("locked.txt")));
  writeFile(dir.file(".hidden"), "");
  mkdir(dir.file("sub").c_str(), 0755);
  mkdir(dir.file(".hiddendir").c_str(), 0755);
  mkdir(dir.file("lockeddir").c_str(), 0555);
  mkdir(dir.file("groupwrites").c_str(), 0575);
  // mkdir takes the umask's bits away from the mode: with 022, 0575 would become 0555. chmod sets
  // the mode exactly.
  chmod(dir.file("groupwrites").c_str(), 0575);
  mkdir(dir.file("otherswrite").c_str(), 0557);
  chmod(dir.file("otherswrite").c_str(), 0557);
  mkfifo(dir.file("fifo").c_str(), 0644);
  // The targets are relative to the folder the links are in, so they resolve whatever the working
  // directory is.
  symlink("plain.txt", dir.file("tofile").c_str());
  symlink("sub", dir.file("todir").c_str());

  struct Case {
    std::string name;
    std::uint8_t attributes;
    std::uint32_t size;
  };
  const std::vector<Case> cases = {
      {"plain.txt", attr::archive, 5},
      {"locked.txt", attr::archive | attr::readOnly, 0},
      {".hidden", attr::archive | attr::hidden, 0},
      {"sub", attr::directory, 0},
      {".hiddendir", attr::directory | attr::hidden, 0},
      {"lockeddir", attr::directory, 0},  // never read-only
      {"groupwrites", attr::directory, 0},
      {"otherswrite", attr::directory, 0},
      {"fifo", attr::system, 0},
      {"tofile", attr::archive, 5},
      {"todir", attr::directory, 0},
      {".", attr::directory, 0},
  };
  const int dirFd = open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(dirFd, 0);
  for (const Case& c : cases) {
    std::optional<DosEntry> entry = dosEntryAt(dirFd, c.name);
    ASSERT_TRUE(entry) << c.name;
    // A link keeps its own name but has its target's attributes and size: "tofile" shows the 5
    // bytes of plain.txt.
    EXPECT_EQ(entry->name, c.name);
    EXPECT_EQ(entry->attributes, c.attributes) << c.name;
    EXPECT_EQ(entry->size, c.size) << c.name;
  }
  close(dirFd);
}

TEST(DosEntryAt, NamesTheEntryByTheLastComponentOfAPath) {
  TempDir dir;
  writeFile(dir.file("Demo1.LMP"), "ab");
  std::optional<DosEntry> entry = dosEntryAt(AT_FDCWD, dir.file("Demo1.LMP"));
  ASSERT_TRUE(entry);
  // The letter case of the host's name is kept; nothing is raised to upper case here.
  EXPECT_EQ(entry->name, "Demo1.LMP");
  EXPECT_EQ(entry->size, 2u);
}

TEST(DosEntryAt, TakesDatesFromTheModificationTime) {
  TempDir dir;
  struct Case {
    int year;
    std::uint16_t date;
    std::uint16_t time;
  };
  const std::vector<Case> cases = {
      {1975, kFirstDate, 0},
      {2030, (50 << 9) | (6 << 5) | 15, (10 << 11) | (20 << 5) | 15},
      {2110, kLastDate, kLastTime},
  };
  for (const Case& c : cases) {
    writeFile(dir.file("dated"), "");
    // Has to come after writeFile, since writing sets the modification time to now. The same file
    // is dated anew for each row.
    setModificationTime(dir.file("dated"), c.year, 6, 15, 10, 20, 30);
    std::optional<DosEntry> entry = dosEntryAt(AT_FDCWD, dir.file("dated"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->stamp.date, c.date) << c.year;
    EXPECT_EQ(entry->stamp.time, c.time) << c.year;
  }
}

TEST(DosEntryAt, HugeFilesShowTheLargest32BitSize) {
  TempDir dir;
  const int fd = open(dir.file("huge").c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  // 5 GiB is 5,368,709,120 bytes, past the largest 32-bit count of 4,294,967,295.
  ASSERT_EQ(ftruncate(fd, 5LL << 30), 0);  // sparse: takes no space
  close(fd);
  EXPECT_EQ(dosEntryAt(AT_FDCWD, dir.file("huge"))->size, 0xFFFF'FFFFu);
}

TEST(DosEntryAt, NothingForMissingOrDanglingEntries) {
  TempDir dir;
  symlink("nowhere", dir.file("dangling").c_str());
  writeFile(dir.file("file"), "");
  // The lookups fail in different ways: a link without a target, a name that is not there, a file
  // used as a folder, a name over Linux's limit of 255 bytes and a path over its 4096. For the
  // caller they are all the same nullopt.
  EXPECT_FALSE(dosEntryAt(AT_FDCWD, dir.file("dangling")));
  EXPECT_FALSE(dosEntryAt(AT_FDCWD, dir.file("missing")));
  EXPECT_FALSE(dosEntryAt(AT_FDCWD, dir.file("file/below")));
  EXPECT_FALSE(dosEntryAt(AT_FDCWD, dir.file(std::string(300, 'x'))));
  EXPECT_FALSE(dosEntryAt(AT_FDCWD, "/" + std::string(5000, 'x')));
}

}  // namespace
}  // namespace dos
