#include "line_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include <vector>

#include "test_support.h"

namespace dos {
namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::WorkingDirectory;
using testing_support::writeFile;

struct ReadCase {
  const char* name;
  std::string content;
  std::vector<std::string> lines;  // what successive ioReadLine calls give
  std::vector<std::int64_t> positions;  // the position after each call
};

TEST(IoReadLine, FollowsTheWindowRules) {
  const std::string noLineEnd(600, 'x');
  const std::vector<ReadCase> cases = {
      {"CR LF lines", "one\r\ntwo\r\n", {"one", "two", ""}, {5, 10, 12}},
      {"empty line", "\r\nnext\r\n", {"", "next"}, {2, 8}},
      {"end of file repeats empty", "", {"", "", ""}, {2, 4, 6}},
      {"0x1A within the window", "a\r\nb\r\n\x1A\nrest\r\n", {"a\r\nb\r\n", "rest"}, {8, 14}},
      {"0x1A skips the byte after it", "x\x1A" "abc\r\n", {"x", "bc"}, {3, 7}},
      {"LF at the position", "\nz", {"", ""}, {1, 3}},
      {"LF-only lines keep their last byte", "1.44\nENDE\n", {"1.44", "ENDE"}, {5, 10}},
      {"CR CR LF keeps one CR", "a\r\r\n", {"a\r"}, {4}},
      {"no LF within 512 bytes", noLineEnd + "\n", {"", ""}, {2, 4}},
      {"last line without line end", "abc", {""}, {2}},
  };
  TempDir dir;
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(dir.file("in"), c.content);
    LineFile file = ioOpenOrCreate(dir.file("in"));
    ASSERT_TRUE(file.isOpen());
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(ioReadLine(file), c.lines[i]) << "call " << i;
      EXPECT_EQ(file.position(), c.positions[i]) << "call " << i;
    }
  }
}

TEST(IoReadLine, ReportsWhenAReadStartsAtTheEnd) {
  TempDir dir;
  writeFile(dir.file("in"), "a\r\n\r\n");
  LineFile file = ioOpenOrCreate(dir.file("in"));
  EXPECT_EQ(ioReadLine(file), "a");
  EXPECT_EQ(ioReadLine(file), "");
  EXPECT_FALSE(file.endReached());  // an empty line is not the end
  EXPECT_EQ(ioReadLine(file), "");
  EXPECT_TRUE(file.endReached());
}

TEST(IoReadLine, ReadsLargeFilesAcrossBufferBoundaries) {
  TempDir dir;
  std::string content;
  std::vector<std::string> expected;
  for (int i = 0; i < 60000; ++i) {
    std::string line = "line " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 37), '-');
    expected.push_back(line);
    content += line + ((i % 3 == 0) ? "\n" : "\r\n");
  }
  writeFile(dir.file("big"), content);
  LineFile file = ioOpenOrCreate(dir.file("big"));
  for (const std::string& line : expected) ASSERT_EQ(ioReadLine(file), line);
  EXPECT_EQ(ioReadLine(file), "");
  EXPECT_TRUE(file.endReached());
}

TEST(IoReadLine, FindsAnEofCharacterFarBehindManyLines) {
  TempDir dir;
  std::string content;
  for (int i = 0; i < 5000; ++i) content += "row\r\n";
  content += "last\x1A\nhidden\r\n";
  writeFile(dir.file("in"), content);
  LineFile file = ioOpenOrCreate(dir.file("in"));
  std::string line;
  int rows = 0;
  while ((line = ioReadLine(file)) == "row") ++rows;
  // The final window holds the 0x1A: the rows before it come as one text.
  EXPECT_GT(rows, 4000);
  EXPECT_EQ(line.substr(line.size() - 4), "last");
  EXPECT_EQ(ioReadLine(file), "hidden");
}

TEST(IoWriteLine, WritesCrLfAndAnEmptyTextCutsTheFile) {
  TempDir dir;
  writeFile(dir.file("out"), "old content that is long\r\nmore old\r\n");
  LineFile file = ioOpenOrCreate(dir.file("out"));
  ioWriteLine(file, "new");
  ASSERT_TRUE(file.flush());
  EXPECT_EQ(readFile(dir.file("out")), "new\r\nontent that is long\r\nmore old\r\n");
  ioWriteLine(file, "");
  ASSERT_TRUE(file.flush());
  EXPECT_EQ(readFile(dir.file("out")), "new\r\n\r\n");
}

TEST(IoWriteLine, ACutStillHoldsWhenMoreTextFollowsBeforeTheFlush) {
  TempDir dir;
  writeFile(dir.file("out"), std::string(100, 'o'));
  LineFile file = ioOpenOrCreate(dir.file("out"));
  ioWriteLine(file, "a");
  ioWriteLine(file, "");
  ioWriteLine(file, "b");
  ASSERT_TRUE(file.close());
  EXPECT_EQ(readFile(dir.file("out")), "a\r\n\r\nb\r\n");
}

TEST(LineFile, FinishOutputDropsOldContentBehindWhatWasWritten) {
  TempDir dir;
  writeFile(dir.file("out"), "0123456789abcdef");
  LineFile file = ioOpenOrCreate(dir.file("out"));
  ioWriteLine(file, "ab");
  ASSERT_TRUE(file.finishOutput());
  EXPECT_EQ(readFile(dir.file("out")), "ab\r\n");
}

TEST(LineFile, FinishesOutputToADeviceWithoutCuttingIt) {
  LineFile file(::open("/dev/null", O_WRONLY));
  ioWriteLine(file, "");
  EXPECT_TRUE(file.finishOutput());
}

TEST(LineFile, ReportsAWriteErrorOnAFullDevice) {
  LineFile file(::open("/dev/full", O_WRONLY));
  ASSERT_TRUE(file.isOpen());
  ioWriteLine(file, "x");
  EXPECT_FALSE(file.flush());
  EXPECT_EQ(file.error(), ENOSPC);
}

TEST(IoOpenOrCreate, CreatesMissingFilesAndKeepsExistingContent) {
  TempDir dir;
  WorkingDirectory here(dir.path());
  {
    LineFile created = ioOpenOrCreate("NEW.TXT");
    EXPECT_TRUE(created.isOpen());
  }
  EXPECT_EQ(readFile(dir.file("NEW.TXT")), "");
  writeFile(dir.file("keep.txt"), "kept\r\n");
  LineFile existing = ioOpenOrCreate("KEEP.TXT");
  EXPECT_EQ(ioReadLine(existing), "kept");
}

TEST(IoOpenOrCreate, FailsOnDirectoriesAndOtherDrives) {
  TempDir dir;
  WorkingDirectory here(dir.path());
  EXPECT_FALSE(ioOpenOrCreate(dir.path()).isOpen());
  EXPECT_FALSE(ioOpenOrCreate(dir.path(), Access::readPreferred).isOpen());
  EXPECT_FALSE(ioOpenOrCreate("D:\\X.TXT").isOpen());
  EXPECT_FALSE(ioOpenOrCreate("").isOpen());
  EXPECT_FALSE(ioOpenOrCreate("missing/dir/x").isOpen());
}

TEST(IoOpenOrCreate, ReadPreferredFallsBackToReadingOnly) {
  TempDir dir;
  writeFile(dir.file("ro"), "line\r\n");
  if (!testing_support::makeReadOnly(dir.file("ro"))) GTEST_SKIP() << "no read-only files here";
  EXPECT_FALSE(ioOpenOrCreate(dir.file("ro")).isOpen());
  LineFile file = ioOpenOrCreate(dir.file("ro"), Access::readPreferred);
  ASSERT_TRUE(file.isOpen());
  EXPECT_EQ(ioReadLine(file), "line");
}

TEST(IoOpenOrCreate, AnyAccessFallsBackToWritingOnly) {
  TempDir dir;
  writeFile(dir.file("wo"), "old\r\n");
  ASSERT_EQ(chmod(dir.file("wo").c_str(), 0200), 0);
  testing_support::handToUnprivileged(dir.path());
  const std::string path = dir.file("wo");
  const std::string outcome = testing_support::asUnprivileged([&] {
    LineFile file = ioOpenOrCreate(path, Access::any);
    if (!file.isOpen()) return std::string("not opened");
    ioWriteLine(file, "new");
    return std::string(file.close() ? "written" : "not written");
  });
  EXPECT_EQ(outcome, "written");
  EXPECT_EQ(readFile(path), "new\r\n");
}

}  // namespace
}  // namespace dos
