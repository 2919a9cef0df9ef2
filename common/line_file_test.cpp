/*
 * Checks reading, writing and opening of DOS text files on real files in temporary folders,
 * comparing lines, positions, the end flag and the bytes left on disk. Reading and writing share
 * one position, so a written line goes over the old bytes where the last read stopped. Written
 * lines may wait in a buffer, which is why the tests flush, finish or close before they look at
 * the file's content. Writing an empty text also cuts the file behind its CR LF, and several tests
 * make sure that this cut outlives the buffering. The sizes of large inputs come from the buffer
 * constants where a case depends on an exact boundary.
 */
#include "line_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "test_support.h"

namespace dos {
namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::WorkingDirectory;
using testing_support::writeFile;

// lines and positions run in parallel and must have the same length, as one index walks both.
struct ReadCase {
  const char* name;
  std::string content;
  std::vector<std::string> lines;       // what successive ioReadLine calls give
  std::vector<std::int64_t> positions;  // the position after each call
  std::size_t lineCount;                // the calls that find a line; the end is reached after them
};

TEST(IoReadLine, FollowsTheLineRule) {
  const std::string longLine(600, 'x');
  // A position counts the line end that was consumed but stops in front of a 0x1A: "abc\r" before
  // 0x1A gives "abc" and position 4, and later calls stay there. The literal with "abc" behind
  // \x1A is split because a hex escape takes in all hex digits that follow it.
  const std::vector<ReadCase> cases = {
      {"CR LF lines", "one\r\ntwo\r\n", {"one", "two", ""}, {5, 10, 10}, 2},
      {"empty line", "\r\nnext\r\n", {"", "next", ""}, {2, 8, 8}, 2},
      {"end of file repeats empty", "", {"", "", ""}, {0, 0, 0}, 0},
      {"0x1A ends the text", "a\r\nb\r\n\x1A\nrest\r\n", {"a", "b", "", ""}, {3, 6, 6, 6}, 2},
      {"0x1A right after a line",
       "x\x1A"
       "abc\r\n",
       {"x", ""},
       {1, 1},
       1},
      {"a marked file", "\x1A\r\nold text\r\n", {"", ""}, {0, 0}, 0},
      {"LF at the position", "\nz", {"", "z", ""}, {1, 2, 2}, 2},
      {"LF-only lines keep their last byte", "1.44\nENDE\n", {"1.44", "ENDE", ""}, {5, 10, 10}, 2},
      {"CR CR LF keeps one CR", "a\r\r\n", {"a\r", ""}, {4, 4}, 1},
      {"a line over 512 bytes", longLine + "\n", {longLine, ""}, {601, 601}, 1},
      {"last line without line end", "abc", {"abc", ""}, {3, 3}, 1},
      {"CR at the end of the file", "abc\r", {"abc", ""}, {4, 4}, 1},
      {"CR before 0x1A", "abc\r\x1A", {"abc", ""}, {4, 4}, 1},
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
      // The flag turns true only with a call that finds no line. For "abc" the first call returns
      // the text at position 3, already the file's end, and the flag is still false; the second
      // call sets it.
      EXPECT_EQ(file.endReached(), i >= c.lineCount) << "call " << i;
    }
  }
}

// Two calls return the same empty string here, so a caller can tell an empty line from the end
// only by endReached().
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
  // ASSERT stops at the first wrong line; one slip in position would otherwise report thousands of
  // failures.
  for (const std::string& line : expected) ASSERT_EQ(ioReadLine(file), line);
  EXPECT_EQ(ioReadLine(file), "");
  EXPECT_TRUE(file.endReached());
}

TEST(IoReadLine, EndsTheTextAtAnEofCharacterFarBehindManyLines) {
  TempDir dir;
  std::string content;
  // Beyond the first read buffer.
  for (int i = 0; i < 60000; ++i) content += "row\r\n";
  // The 0x1A stands at offset 300004, after 60000 rows of 5 bytes and "last". The LF right behind
  // it must not count as the end of "last", nor may "hidden" ever be returned.
  content += "last\x1A\nhidden\r\n";
  writeFile(dir.file("in"), content);
  LineFile file = ioOpenOrCreate(dir.file("in"));
  std::string line;
  // The loop stops at the first line other than "row", the empty one at the end of the text
  // included, so a lost row shows as a wrong count and not as an endless loop.
  int rows = 0;
  while ((line = ioReadLine(file)) == "row") ++rows;
  EXPECT_EQ(rows, 60000);
  EXPECT_EQ(line, "last");
  EXPECT_FALSE(file.endReached());
  EXPECT_EQ(ioReadLine(file), "");
  EXPECT_TRUE(file.endReached());
  EXPECT_EQ(ioReadLine(file), "");
  EXPECT_TRUE(file.endReached());
}

TEST(IoReadLine, ReadsALineLongerThanTheReadBufferWhole) {
  TempDir dir;
  const std::string huge(1'000'000, 'h');
  // The two long lines end in different ways, one at CR LF and one at the 0x1A, and the seven
  // bytes of "short" and its line end keep the first from starting at the beginning of the file.
  writeFile(dir.file("in"), "short\r\n" + huge + "\r\n" + huge + "\x1A");
  LineFile file = ioOpenOrCreate(dir.file("in"));
  EXPECT_EQ(ioReadLine(file), "short");
  EXPECT_EQ(ioReadLine(file), huge);
  EXPECT_EQ(ioReadLine(file), huge);
  EXPECT_EQ(ioReadLine(file), "");
  EXPECT_TRUE(file.endReached());
}

// The text read ahead runs from the position to the 0x1A, or to the end of
// what the buffer holds; a line skipped in it leaves the reading where
// ioReadLine would have.
TEST(IoTextAhead, GivesTheTextBehindThePositionAsFarAsItIsRead) {
  TempDir dir;
  writeFile(dir.file("in"),
            "one\r\ntwo\r\nthree\x1A"
            "hidden\r\n");
  LineFile file = ioOpenOrCreate(dir.file("in"));
  // Looking ahead does not read by itself: before the first ioReadLine there is nothing to give.
  EXPECT_EQ(ioTextAhead(file), "");
  EXPECT_EQ(ioReadLine(file), "one");
  EXPECT_EQ(ioTextAhead(file), "two\r\nthree");
  // The count includes the line end: "two\r\n" is 5 bytes, which moves the position from 5 to 10.
  ioSkipAhead(file, 5);
  EXPECT_EQ(file.position(), 10);
  EXPECT_EQ(ioTextAhead(file), "three");
  EXPECT_EQ(ioReadLine(file), "three");
  EXPECT_EQ(ioTextAhead(file), "");
  EXPECT_EQ(ioReadLine(file), "");
  EXPECT_TRUE(file.endReached());

  std::string rows;
  while (rows.size() < 2 * kReadBufferSize) rows += "row\r\n";
  writeFile(dir.file("big"), rows);
  LineFile big = ioOpenOrCreate(dir.file("big"));
  EXPECT_EQ(ioReadLine(big), "row");
  // The file is at least two buffers long, so the view ends where the buffer does and not with the
  // text. Of the kReadBufferSize bytes read, "row\r\n" has used 5; the rest may end in the middle
  // of a row.
  EXPECT_EQ(ioTextAhead(big), std::string_view(rows).substr(5, kReadBufferSize - 5));
}

// While written lines wait, nothing is read ahead; the next read finds the
// text behind them.
TEST(IoTextAhead, GivesNothingWhileWrittenLinesWait) {
  TempDir dir;
  writeFile(dir.file("io"), "a\r\nb\r\nc\r\n");
  LineFile file = ioOpenOrCreate(dir.file("io"));
  EXPECT_EQ(ioReadLine(file), "a");
  // "X" and its CR LF cover exactly the three bytes of "b\r\n", so the next line read is "c" and
  // not the remains of an overwritten one.
  ioWriteLine(file, "X");
  EXPECT_EQ(ioTextAhead(file), "");
  EXPECT_EQ(ioReadLine(file), "c");
  EXPECT_EQ(ioTextAhead(file), "");
  ASSERT_TRUE(file.close());
  EXPECT_EQ(readFile(dir.file("io")), "a\r\nX\r\nc\r\n");
}

TEST(IoWriteLine, WritesCrLfAndAnEmptyTextCutsTheFile) {
  TempDir dir;
  writeFile(dir.file("out"), "old content that is long\r\nmore old\r\n");
  LineFile file = ioOpenOrCreate(dir.file("out"));
  ioWriteLine(file, "new");
  ASSERT_TRUE(file.flush());
  // Five bytes went over "old c"; a text that is not empty leaves what lies behind it.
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
  // The cut belongs at offset 5, behind "a\r\n\r\n", while "b" ends at 8. If the later line made
  // the buffer forget it, 92 old bytes would remain.
  ioWriteLine(file, "b");
  ASSERT_TRUE(file.close());
  EXPECT_EQ(readFile(dir.file("out")), "a\r\n\r\nb\r\n");
}

// Texts that end past the write buffer's end (written out at a line end
// from kWriteFlushAt on), one of them longer than the whole buffer, one
// ending right at its end with its CR LF behind it, after a cut that must
// still hold.
TEST(IoWriteLine, WritesTextsThatDoNotFitTheBufferWhereTheyBelong) {
  std::vector<std::string> texts = {
      std::string(kWriteFlushAt * 3 / 4, 'a'),
      "",
      std::string(kWriteFlushAt * 3 / 2, 'b'),
      std::string(kWriteBufferSize * 2 + kWriteFlushAt / 2, 'c'),
      "d",
  };
  // No line end has reached kWriteFlushAt: only full buffers went out.
  std::size_t queued = 0;
  for (const std::string& text : texts) queued += text.size() + 2;
  // queued % kWriteBufferSize is what still waits in the buffer, so this text fills it to the last
  // byte and its CR LF has to go into the next one.
  texts.push_back(std::string(kWriteBufferSize - queued % kWriteBufferSize, 'e'));
  texts.emplace_back("f");
  TempDir dir;
  writeFile(dir.file("out"), std::string(6 * kWriteBufferSize, 'o'));
  LineFile file = ioOpenOrCreate(dir.file("out"));
  std::string expected;
  for (const std::string& text : texts) {
    ioWriteLine(file, text);
    expected += text + "\r\n";
  }
  // The position counts waiting bytes too, as nothing has been flushed or closed yet.
  EXPECT_EQ(file.position(), static_cast<std::int64_t>(expected.size()));
  ASSERT_TRUE(file.close());
  EXPECT_EQ(readFile(dir.file("out")), expected);
}

// A cut that waits while the buffer is written out still holds for a read.
TEST(IoWriteLine, ACutHoldsForTheNextReadAfterTheBufferIsWrittenOut) {
  TempDir dir;
  writeFile(dir.file("out"), "first\r\n" + std::string(3'000'000, 'o') + "\r\n");
  LineFile file = ioOpenOrCreate(dir.file("out"));
  EXPECT_EQ(ioReadLine(file), "first");
  ioWriteLine(file, "");
  ioWriteLine(file, std::string(kWriteFlushAt, 'n'));  // what waits then goes out
  // The old 'o' bytes were behind the position when the cut was asked for; the read must find the
  // end there instead of returning them.
  EXPECT_EQ(ioReadLine(file), "");
  EXPECT_TRUE(file.endReached());
  ASSERT_TRUE(file.close());
  EXPECT_EQ(readFile(dir.file("out")), "first\r\n\r\n" + std::string(kWriteFlushAt, 'n') + "\r\n");
}

// Lines written straight into the buffer, between others and cuts, land
// where ioWriteLine would put them, the buffer written out twice between.
TEST(LineRoom, TakesLinesWhereIoWriteLineWouldPutThem) {
  TempDir dir;
  writeFile(dir.file("out"), std::string(3 * kWriteFlushAt, 'o'));
  LineFile file = ioOpenOrCreate(dir.file("out"));
  std::string expected;
  for (int i = 0; expected.size() < 2 * kWriteFlushAt + kWriteFlushAt / 4; ++i) {
    const std::string line =
        std::string(static_cast<std::size_t>(1 + i % 7) * 100, static_cast<char>('a' + i % 26)) + "\r\n";
    if (i % 3 == 0) {
      // ioWriteLine adds the CR LF itself, so the two bytes are taken off here, while the direct
      // way below has to copy them along.
      ioWriteLine(file, line.substr(0, line.size() - 2));
    } else {
      // The pointer is fetched anew for every line, and linesWritten is then given the place just
      // past the last byte copied.
      char* out = lineRoom(file);
      out = std::copy(line.begin(), line.end(), out);
      linesWritten(file, out);
    }
    expected += line;
    if (i % 1000 == 999) {
      ioWriteLine(file, "");
      expected += "\r\n";
    }
  }
  EXPECT_EQ(file.position(), static_cast<std::int64_t>(expected.size()));
  ASSERT_TRUE(file.close());
  EXPECT_EQ(readFile(dir.file("out")), expected);
}

TEST(LineFile, FinishOutputDropsOldContentBehindWhatWasWritten) {
  TempDir dir;
  writeFile(dir.file("out"), "0123456789abcdef");
  LineFile file = ioOpenOrCreate(dir.file("out"));
  ioWriteLine(file, "ab");
  // Unlike a plain flush, this also drops the 12 old bytes behind the 4 written.
  ASSERT_TRUE(file.finishOutput());
  EXPECT_EQ(readFile(dir.file("out")), "ab\r\n");
}

TEST(LineFile, FinishesOutputToADeviceWithoutCuttingIt) {
  LineFile file(::open("/dev/null", O_WRONLY));
  // The empty text asks for a cut, which a device cannot do; that must not count as a failed
  // output.
  ioWriteLine(file, "");
  EXPECT_TRUE(file.finishOutput());
}

TEST(LineFile, ReportsAWriteErrorOnAFullDevice) {
  LineFile file(::open("/dev/full", O_WRONLY));
  ASSERT_TRUE(file.isOpen());
  ioWriteLine(file, "x");
  // /dev/full opens normally and refuses every write with ENOSPC, so the error comes up only when
  // the buffered line is sent out.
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
  // The name differs in case from the file on disk and must still find it instead of creating a
  // second one.
  LineFile existing = ioOpenOrCreate("KEEP.TXT");
  EXPECT_EQ(ioReadLine(existing), "kept");
}

TEST(IoOpenOrCreate, FailsOnDirectoriesAndOtherDrives) {
  TempDir dir;
  WorkingDirectory here(dir.path());
  EXPECT_FALSE(ioOpenOrCreate(dir.path()).isOpen());
  // Linux lets a directory be opened for reading, so this refusal does not come from open alone.
  EXPECT_FALSE(ioOpenOrCreate(dir.path(), Access::readOnly).isOpen());
  EXPECT_FALSE(ioOpenOrCreate("D:\\X.TXT").isOpen());
  EXPECT_FALSE(ioOpenOrCreate("").isOpen());
  // A missing file is created, but not the folders on the way to it.
  EXPECT_FALSE(ioOpenOrCreate("missing/dir/x").isOpen());
}

TEST(IoOpenOrCreate, ReadOnlyOpensAFileThatReadWriteRefuses) {
  if (!testing_support::unprivilegedUserAvailable()) GTEST_SKIP() << "no user without the right to write everything";
  TempDir dir;
  writeFile(dir.file("ro"), "line\r\n");
  chmod(dir.file("ro").c_str(), 0444);
  testing_support::handToUnprivileged(dir.path());
  // Permission bits do not stop root, so both opens run as another user and the outcome comes back
  // as text to be checked outside.
  const std::string seen = testing_support::asUnprivileged([&] {
    const std::string readWrite = ioOpenOrCreate(dir.file("ro")).isOpen() ? "opened" : "refused";
    LineFile file = ioOpenOrCreate(dir.file("ro"), Access::readOnly);
    return readWrite + ", " + (file.isOpen() ? ioReadLine(file) : "refused");
  });
  EXPECT_EQ(seen, "refused, line");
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
    // "new\r\n" is as long as the old content and replaces it fully without a cut.
    ioWriteLine(file, "new");
    return std::string(file.close() ? "written" : "not written");
  });
  EXPECT_EQ(outcome, "written");
  // Its owner may read it again once it says so; root may anyway.
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  EXPECT_EQ(readFile(path), "new\r\n");
}

}  // namespace
}  // namespace dos
