// catexport run as a process on real catalogues.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "catalogue_fixture.h"
#include "catexport.h"
#include "console_screen.h"
#include "test_support.h"

namespace {

using catalogue_fixture::Game;
using catalogue_fixture::padded;
using catalogue_fixture::recordBytes;
using testing_support::builtProgram;
using testing_support::fileExists;
using testing_support::ProcessResult;
using testing_support::readFile;
using testing_support::runProgram;
using testing_support::TempDir;
using testing_support::writeFile;

// At 5002 bytes this is longer than the small exports these tests compare with it: exportOf(3) is
// two blocks of 183 bytes, 366 in all. An export written over it without being cut off would leave
// some of the # bytes behind.
const std::string kOldExport = std::string(5000, '#') + "\r\n";

// The program finds both files by relative name, so it runs inside dir. The locale set here stays
// in the test process's own environment after the call.
ProcessResult catexport(const TempDir& dir) {
  setenv("LC_ALL", "C", 1);  // the child shows non-ASCII bytes as "?"
  return runProgram(builtProgram("catexport/catexport"), {}, dir.path());
}

// Counting starts at 1, so the number in a title is the record's own number, and the first title
// in an export is "Game 2". The result is 425 * count bytes.
std::string numberedRecords(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += recordBytes({"Game " + std::to_string(i), "", "", {}});
  return bytes;
}

// What catexport writes and shows for numberedRecords(count).
std::string exportOf(int count) {
  std::string text;
  // Starts at 2 because record 1 is skipped, so a count of 0 or 1 gives an empty text.
  for (int i = 2; i <= count; ++i) {
    text += "Spiel     : " + padded("Game " + std::to_string(i), 25) + "\r\nAutor     : " + padded("", 25) +
            "\r\nBox/Disk  : " + padded("", 25) + "\r\nBeschr.   : " + padded("", 50) + "\r\n\r\n";
  }
  return text;
}
// Titles keep their trailing blanks on the screen too, but end in a bare line feed where the
// export has CR LF.
std::string titlesOf(int count) {
  std::string screen;
  for (int i = 2; i <= count; ++i) screen += padded("Game " + std::to_string(i), 25) + "\n";
  return screen;
}

// The catalogue is four whole records and 300 bytes of a fifth, 2000 bytes in all. Records 2 to 4
// are exported; the partial one counts for nothing and is no error.
TEST(Catexport, WritesRecordsTwoToTheLastAsBlocks) {
  Game nullDescription = {"Zero\x9A", "", "", {}};
  nullDescription.descriptions[1] = std::string(50, '\0');
  const std::string catalogue = recordBytes({"Never exported", "x", "x", {"x", "x", "x", "x", "x", "x", "x"}}) +
                                recordBytes({"Demo Game", "Author A", "Box 1", {"first line"}}) +
                                recordBytes({"Fifth Only", "B", "Disk 2", {"", "", "", "", "only five"}}) +
                                recordBytes(nullDescription) +
                                recordBytes({"Trailing part", "", "", {}}).substr(0, 300);
  const std::string expected =
      "Spiel     : Demo Game                \r\n"
      "Autor     : " +
      padded("Author A", 25) +
      "\r\n"
      "Box/Disk  : " +
      padded("Box 1", 25) +
      "\r\n"
      "Beschr.   : " +
      padded("first line", 50) +
      "\r\n"
      "\r\n"
      "Spiel     : " +
      padded("Fifth Only", 25) +
      "\r\n"
      "Autor     : " +
      padded("B", 25) +
      "\r\n"
      "Box/Disk  : " +
      padded("Disk 2", 25) +
      "\r\n"
      "Beschr.   : " +
      padded("", 50) +
      "\r\n"
      "            " +
      padded("only five", 50) +
      "\r\n"
      "\r\n"
      "Spiel     : " +
      padded("Zero\x9A", 25) +
      "\r\n"
      "Autor     : " +
      padded("", 25) +
      "\r\n"
      "Box/Disk  : " +
      padded("", 25) +
      "\r\n"
      "Beschr.   : " +
      padded("", 50) +
      "\r\n"
      "            " +
      std::string(50, '\0') +
      "\r\n"
      "\r\n";
  TempDir dir;
  writeFile(dir.file("katalog.lst"), catalogue);
  ProcessResult result = catexport(dir);
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string text = readFile(dir.file("spiele.txt"));
  EXPECT_EQ(text, expected);
  // 12 bytes of label and 25 of title come before the first line end, checked here without the
  // help of padded().
  EXPECT_EQ(text.find("\r\n"), 37u);
  // Byte 0x9A goes to the file as stored, but is shown as "?" because the child has no UTF-8
  // locale.
  EXPECT_EQ(result.out, "Demo Game                \nFifth Only               \nZero?                    \n");
  EXPECT_EQ(readFile(dir.file("katalog.lst")), catalogue);
}

// The blank test reads a 50-byte field as blocks at 0, 16, 32 and, overlapping, 34. A single
// non-blank at index 0 or 49 lies in just one of them, so a skipped first or last block would lose
// the line.
TEST(Catexport, WritesEveryDescriptionLineThatHasANonBlank) {
  const std::string lastOnly = std::string(49, ' ') + "z";
  const std::string firstOnly = "a" + std::string(49, ' ');
  const std::string full(50, '#');
  const std::string catalogue = recordBytes({"Record one", "", "", {}}) +
                                recordBytes({"Full", "A", "B", {full, full, full, full, full, full, full}}) +
                                recordBytes({"Edges", "", "", {"", lastOnly, "", firstOnly, "", "\t", ""}});
  std::string expected = "Spiel     : " + padded("Full", 25) + "\r\nAutor     : " + padded("A", 25) +
                         "\r\nBox/Disk  : " + padded("B", 25) + "\r\nBeschr.   : " + full + "\r\n";
  for (int line = 2; line <= 7; ++line) expected += "            " + full + "\r\n";
  expected += "\r\n";
  expected += "Spiel     : " + padded("Edges", 25) + "\r\nAutor     : " + padded("", 25) +
              "\r\nBox/Disk  : " + padded("", 25) + "\r\nBeschr.   : " + padded("", 50) + "\r\n            " +
              lastOnly + "\r\n            " + firstOnly + "\r\n            " + padded("\t", 50) + "\r\n\r\n";
  TempDir dir;
  writeFile(dir.file("katalog.lst"), catalogue);
  ProcessResult result = catexport(dir);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(readFile(dir.file("spiele.txt")), expected);
}

// Tails of 1 and 424 bytes are the shortest and longest that still fall short of a record.
TEST(Catexport, ReplacesAnOldExportWhateverTheRecordCount) {
  struct Case {
    std::string catalogue;
    int exported;  // the records of numberedRecords that are whole
  };
  const std::vector<Case> cases = {
      {"", 0},
      {numberedRecords(1), 1},
      {numberedRecords(1) + "x", 1},
      {numberedRecords(2), 2},
      {numberedRecords(3) + std::string(424, 'x'), 3},
  };
  for (const Case& c : cases) {
    // The size tells the cases apart in a failure message: 0, 425, 426, 850 and 1699 bytes.
    SCOPED_TRACE(c.catalogue.size());
    TempDir dir;
    writeFile(dir.file("katalog.lst"), c.catalogue);
    writeFile(dir.file("SPIELE.TXT"), kOldExport);
    ProcessResult result = catexport(dir);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readFile(dir.file("SPIELE.TXT")), exportOf(c.exported));
    EXPECT_EQ(result.out, titlesOf(c.exported));
    // The old file was found under its upper-case name and replaced there; a second one in lower
    // case would mean the lookup had missed it.
    EXPECT_FALSE(fileExists(dir.file("spiele.txt")));
  }
}

// With no records the loop never runs, yet the commit after it still has to leave an empty
// spiele.txt.
TEST(Catexport, CreatesAMissingCatalogueAndExportsNothing) {
  TempDir dir;
  ProcessResult result = catexport(dir);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(readFile(dir.file("katalog.lst")), "");
  EXPECT_EQ(readFile(dir.file("spiele.txt")), "");
}

// A superuser passes over permission bits, so the read-only mode means something only for an
// unprivileged child.
TEST(Catexport, ReadsACatalogueItMayNotWriteInAnyCase) {
  if (!testing_support::unprivilegedUserAvailable()) GTEST_SKIP() << "no user without the right to write everything";
  TempDir dir;
  writeFile(dir.file("KATALOG.LST"), numberedRecords(2));
  chmod(dir.file("KATALOG.LST").c_str(), 0444);
  testing_support::handToUnprivileged(dir.path());
  ProcessResult result =
      testing_support::runProgramUnprivileged(builtProgram("catexport/catexport"), {}, dir.path(), {"LC_ALL=C"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, padded("Game 2", 25) + "\n");
  EXPECT_EQ(readFile(dir.file("KATALOG.LST")), numberedRecords(2));
  EXPECT_FALSE(fileExists(dir.file("katalog.lst")));
}

// 40000 records go past the range of a signed 16-bit record number, and the titles, 39999 * 26
// bytes, fill the 64 KiB screen buffer many times over.
TEST(Catexport, ExportsACatalogueBeyond32767RecordsWhole) {
  TempDir dir;
  writeFile(dir.file("katalog.lst"), numberedRecords(40000));
  ProcessResult result = catexport(dir);
  ASSERT_EQ(result.status, 0) << result.err;
  // Compared whole, but not printed whole when they differ.
  EXPECT_TRUE(readFile(dir.file("spiele.txt")) == exportOf(40000));
  EXPECT_TRUE(result.out == titlesOf(40000));
}

// spiele.txt is opened before the catalogue, but this failure returns before the commit, so the
// old export must survive byte for byte.
TEST(Catexport, EndsWithErrorNWhenTheCatalogueCannotBeOpened) {
  struct Case {
    const char* name;
    void (*prepare)(const TempDir&);
    std::string message;
  };
  const std::vector<Case> cases = {
      {"a directory", [](const TempDir& d) { mkdir(d.file("katalog.lst").c_str(), 0755); }, "Error 75\n"},
      {"in a missing folder", [](const TempDir& d) { symlink("missing/katalog.lst", d.file("katalog.lst").c_str()); },
       "Error 76\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeFile(dir.file("spiele.txt"), kOldExport);
    c.prepare(dir);
    ProcessResult result = catexport(dir);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, c.message);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(readFile(dir.file("spiele.txt")), kOldExport);
  }
}

TEST(Catexport, ReportsAnExportFileItCannotWrite) {
  if (!testing_support::unprivilegedUserAvailable()) GTEST_SKIP() << "no user without the right to write everything";
  const std::vector<testing_support::FailingRun> runs = {
      {"a directory", [](const TempDir& d) { mkdir(d.file("spiele.txt").c_str(), 0755); },
       "catexport: spiele.txt: Is a directory\n", ""},
      {"read-only",
       [](const TempDir& d) {
         writeFile(d.file("spiele.txt"), kOldExport);
         chmod(d.file("spiele.txt").c_str(), 0444);
       },
       "catexport: spiele.txt: Permission denied\n", ""},
  };
  // The export is opened first, so its failure ends the run before a missing katalog.lst would be
  // created.
  testing_support::expectRunsFail("catexport/catexport", runs,
                                  [](const TempDir& d) { EXPECT_FALSE(fileExists(d.file("katalog.lst"))); });
}

// The failure may surface at a write, which ends the loop, or at the commit; both ways lead
// through finishText to this message and status 1.
TEST(Catexport, ReportsAFullDisk) {
  TempDir dir;
  writeFile(dir.file("katalog.lst"), numberedRecords(3));
  const testing_support::TestDevice full(testing_support::TestDevice::full);
  ASSERT_EQ(symlink(full.path().c_str(), dir.file("spiele.txt").c_str()), 0);
  ProcessResult result = catexport(dir);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "catexport: spiele.txt: No space left on device\n");
}

// Run in this process with a console set up as a terminal, because clearScreen writes nothing to a
// pipe such as the other tests read.
TEST(Catexport, ClearsATerminalBeforeTheTitles) {
  TempDir dir;
  writeFile(dir.file("katalog.lst"), recordBytes({"Skipped", "", "", {}}) + recordBytes({"Shown", "", "", {}}));
  EXPECT_EQ(testing_support::shownOnConsole(dir.path(), {true, true, false}, dos::runCatexport),
            "\x1b[H\x1b[2J" + padded("Shown", 25) + "\n");
}

}  // namespace
