/*
 * Checks file lengths and closing on real files, a pipe and handles that are not open.
 */
#include "handles.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "test_support.h"

namespace dos {
namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

TEST(FileLength, KeepsTheFilePosition) {
  TempDir dir;
  writeFile(dir.file("demo"), "0123456789");
  const int fd = open(dir.file("demo").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(lseek(fd, 4, SEEK_SET), 4);
  EXPECT_EQ(ioFileLength(fd), 10u);
  char next = 0;
  ASSERT_EQ(read(fd, &next, 1), 1);
  // The byte at offset 4 comes next only if the length call put the position back.
  EXPECT_EQ(next, '4');
  close(fd);
}

TEST(FileLength, CountsWhatALineFileHasBuffered) {
  TempDir dir;
  writeFile(dir.file("lines.txt"), "one\r\ntwo\r\n");
  LineFile file = ioOpenOrCreate(dir.file("lines.txt"));
  EXPECT_EQ(ioReadLine(file), "one");
  EXPECT_EQ(ioFileLength(file), 10u);
  EXPECT_EQ(ioReadLine(file), "two");
  ioWriteLine(file, "three");
  // The two lines read take 5 bytes each, and "three" with its line end adds 7: 10 + 7 = 17.
  EXPECT_EQ(ioFileLength(file), 17u);
  EXPECT_EQ(file.position(), 17);
}

TEST(FileLength, ZeroWhenUnknown) {
  EXPECT_EQ(ioFileLength(-1), 0u);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], "abc", 3), 3);
  // A pipe cannot seek, so the three waiting bytes are not counted.
  EXPECT_EQ(ioFileLength(ends[0]), 0u);
  close(ends[0]);
  close(ends[1]);
  LineFile closed;
  EXPECT_EQ(ioFileLength(closed), 0u);
}

TEST(FileLength, HugeFilesShowTheLargest32BitLength) {
  TempDir dir;
  const int fd = open(dir.file("huge").c_str(), O_CREAT | O_RDWR, 0644);
  ASSERT_GE(fd, 0);
  // Sets a length of 5 GiB without writing the data, which is more than 32 bits can hold.
  ASSERT_EQ(ftruncate(fd, 5LL << 30), 0);
  EXPECT_EQ(ioFileLength(fd), 4'294'967'295u);
  close(fd);
}

TEST(Close, ClosesAndWritesWhatIsBuffered) {
  TempDir dir;
  LineFile file = ioOpenOrCreate(dir.file("out.txt"));
  ASSERT_TRUE(file.isOpen());
  // Kept from before the close, to ask the system afterwards whether that descriptor is really
  // gone.
  const int fd = file.fd();
  ioWriteLine(file, "kept");
  EXPECT_TRUE(ioClose(file));
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(fcntl(fd, F_GETFD), -1);
  EXPECT_EQ(readFile(dir.file("out.txt")), "kept\r\n");
  EXPECT_TRUE(ioClose(file)) << "closing again is no error";
}

}  // namespace
}  // namespace dos
