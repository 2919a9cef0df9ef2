// dirsum run as a process on small listings.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "line_file.h"
#include "test_support.h"

namespace {

using testing_support::builtProgram;
using testing_support::fileExists;
using testing_support::readFile;
using testing_support::runProgram;
using testing_support::TempDir;
using testing_support::writeFile;

// The expected outputs start with this line and nothing before it, although main clears the screen
// first, so clearing must add no bytes when stdout is captured.
const std::string kBanner = "DIRSUM1 - LISTING SUMMARY\n";

// Runs with the temporary directory as current directory, because the program looks for xx and
// FILES.GET there. LC_ALL=C fixes the language of system messages such as "Is a directory", which
// are compared word for word.
testing_support::ProcessResult dirsum(const TempDir& dir, const std::vector<std::string>& args = {}) {
  return runProgram(builtProgram("dirsum/dirsum"), args, dir.path(), {"LC_ALL=C"});
}

// A line as dirsum echoes it: the line, then its size and one blank.
std::string echo(const std::string& line, const std::string& size) { return line + "\n" + size + " \n"; }

// The last line gets its line end too. A case that needs an unfinished last line appends it by
// hand, as in crlf({a}) + "ENDE".
std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The total is 1.44 - 2.5 + 12 + 2.88 = 13.82; LATER.ZIP stands after the terminator and counts
// nowhere. "X  4" is shorter than 7 bytes, so its size field is the whole line, which starts with
// X and reads as 0. "ABC     12" is shorter than 12 bytes, so its name is the whole line, size
// included.
TEST(Dirsum, SumsAListingAndWritesTheNamesWithASize) {
  TempDir dir;
  writeFile(dir.file("xx"), crlf({
                                "LISTING OF GAMES",
                                "",
                                "ABC.ZIP          1.44",
                                "GAMES           <DIR>",
                                "NEG.DAT        -2.5   17-05-94",
                                "ABC     12",
                                "X  4",
                                "                 2.88",
                                "   ENDE  ",
                                "LATER.ZIP        9.99",
                            }));
  auto result = dirsum(dir);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, kBanner + echo("LISTING OF GAMES", " 0") + echo("", " 0") +
                            echo("ABC.ZIP          1.44", " 1.44") + echo("GAMES           <DIR>", " 0") +
                            echo("NEG.DAT        -2.5   17-05-94", "-2.5") + echo("ABC     12", " 12") +
                            echo("X  4", " 0") + echo("                 2.88", " 2.88") + echo("   ENDE  ", " 0") +
                            "Menge (MBytes): 13.82\n");
  // A blank name with a size still gives its (empty) line.
  EXPECT_EQ(readFile(dir.file("FILES.GET")), crlf({"ABC.ZIP", "NEG.DAT", "ABC     12", ""}));
}

// Both the echoed sizes and the total go through the same number form. 1D14 and 9D14 have 15
// digits and print in full, while their sum needs 16 and switches to 1E+15. The based sizes are
// signed 16-bit values: &HFFFF is -1, so with &H10 the total is 15.
TEST(Dirsum, ShowsTheTotalInNumberTextForm) {
  struct Size {
    std::string field;
    std::string shown;
  };
  // An empty sizes list leaves only ENDE in the listing, which must give a total of 0.
  struct Case {
    std::vector<Size> sizes;
    std::string total;
  };
  const std::vector<Case> cases = {
      {{{"1.44", " 1.44"}, {"2.88", " 2.88"}}, " 4.32"},
      {{}, " 0"},
      {{{".25", " .25"}, {".25", " .25"}}, " .5"},
      {{{"-1", "-1"}, {"-2", "-2"}}, "-3"},
      {{{"1D14", " 100000000000000"}, {"9D14", " 900000000000000"}}, " 1E+15"},
      {{{"&HFFFF", "-1"}, {"&H10", " 16"}}, " 15"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::vector<std::string> lines;
    std::string out = kBanner;
    for (const Size& size : c.sizes) {
      // The name and its blanks take 14 bytes and the fields at most 6, so the line stays below 21
      // bytes and the size field is its last 7: " &HFFFF" for the longest one. The blanks it picks
      // up are skipped when the number is read.
      lines.push_back("F.DAT         " + size.field);
      out += echo(lines.back(), size.shown);
    }
    lines.push_back("ENDE");
    writeFile(dir.file("xx"), crlf(lines));
    auto result = dirsum(dir);
    EXPECT_EQ(result.status, 0);
    // No blank follows the colon here because the total brings its own sign position: a blank, or
    // a minus as in "-3".
    EXPECT_EQ(result.out, out + echo("ENDE", " 0") + "Menge (MBytes):" + c.total + "\n");
  }
}

// The terminator is case-sensitive and must fill the line apart from blanks, so "ende" and "ENDE."
// are echoed as entries of size 0. Without it the total is not shown, but the names found so far
// are still written.
TEST(Dirsum, EndsWithErrorEndWhenTheTerminatorIsMissing) {
  struct Case {
    const char* name;
    std::string listing;
    std::string out;
  };
  const std::vector<Case> cases = {
      {"no terminator", crlf({"A.ZIP            1.5", "ende", "ENDE."}),
       echo("A.ZIP            1.5", " 1.5") + echo("ende", " 0") + echo("ENDE.", " 0")},
      // 0x1A ends the text before the terminator.
      {"0x1A before the terminator", crlf({"A.ZIP            1.5"}) + "\x1A" + crlf({"ENDE"}),
       echo("A.ZIP            1.5", " 1.5")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeFile(dir.file("xx"), c.listing);
    // The old content is longer than the one new name, so leftover bytes would show up in the
    // comparison below.
    writeFile(dir.file("FILES.GET"), crlf({"OLD NAME ONE", "OLD NAME TWO"}));
    auto result = dirsum(dir);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, kBanner + c.out + "Error End\n");
    EXPECT_EQ(readFile(dir.file("FILES.GET")), "A.ZIP\r\n");
  }
}

// A missing listing counts as an empty one: xx is created with no content, no line is echoed, and
// the run ends as for a listing without a terminator.
TEST(Dirsum, CreatesAMissingListingAndEndsWithErrorEnd) {
  TempDir dir;
  auto result = dirsum(dir);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, kBanner + "Error End\n");
  EXPECT_EQ(readFile(dir.file("xx")), "");
  EXPECT_EQ(readFile(dir.file("FILES.GET")), "");
}

// An existing files.get in lower case is the file to write, and no second file in upper case may
// appear. Its old text is longer than the new, so overwriting without truncation would leave a
// tail.
TEST(Dirsum, LeavesNoOldNamesBehindTheNewOnes) {
  TempDir dir;
  writeFile(dir.file("xx"), crlf({"NEW.ZIP           1", "ENDE"}));
  writeFile(dir.file("files.get"), crlf({"A-MUCH-LONGER-OLD-NAME", "SECOND.OLD", "THIRD.OLD"}));
  auto result = dirsum(dir);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(readFile(dir.file("files.get")), "NEW.ZIP\r\n");
  EXPECT_FALSE(fileExists(dir.file("FILES.GET")));  // found by its DOS name
}

TEST(Dirsum, ReadsAListingItMayNotWrite) {
  // A user who may write everything ignores the mode 0444 set below, so the run would prove
  // nothing about a read-only listing.
  if (!testing_support::unprivilegedUserAvailable()) GTEST_SKIP() << "no user without the right to write everything";
  TempDir dir;
  const std::string listing = crlf({"RO.ZIP            2", "ENDE"});
  writeFile(dir.file("xx"), listing);
  chmod(dir.file("xx").c_str(), 0444);
  // The program still has to create FILES.GET in this directory, so only xx may be closed to
  // writing.
  testing_support::handToUnprivileged(dir.path());
  auto result = testing_support::runProgramUnprivileged(builtProgram("dirsum/dirsum"), {}, dir.path(), {"LC_ALL=C"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, kBanner + echo("RO.ZIP            2", " 2") + echo("ENDE", " 0") + "Menge (MBytes): 2\n");
  EXPECT_EQ(readFile(dir.file("FILES.GET")), "RO.ZIP\r\n");
  EXPECT_EQ(readFile(dir.file("xx")), listing);
}

TEST(Dirsum, EndsWithError6BeyondTheDoubleRange) {
  struct Case {
    const char* name;
    std::string listing;
    std::string out;
    std::string names;
  };
  const std::vector<Case> cases = {
      {"size", crlf({"A.ZIP             1", "BIG.DAT        1E999", "ENDE"}),
       echo("A.ZIP             1", " 1") + "BIG.DAT        1E999\n", "A.ZIP\r\n"},
      {"total", crlf({"A.ZIP         1.7D308", "B.ZIP         1.7D308", "ENDE"}),
       echo("A.ZIP         1.7D308", " 1.7E+308") + echo("B.ZIP         1.7D308", " 1.7E+308"), "A.ZIP\r\nB.ZIP\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeFile(dir.file("xx"), c.listing);
    writeFile(dir.file("FILES.GET"), crlf({"OLD NAME ONE", "OLD NAME TWO"}));
    auto result = dirsum(dir);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "Error 6\n");
    EXPECT_EQ(result.out, kBanner + c.out);
    EXPECT_EQ(readFile(dir.file("FILES.GET")), c.names);
  }
}

// A line of length bytes that carries the size 7 and the name LONG.DAT.
std::string longLine(std::size_t length) {
  std::string line = "LONG.DAT            7";
  // The text before the padding is 21 bytes long with the 7 in byte 21, so the dashes start behind
  // the size field and leave it alone. A length below 21 would cut the size off.
  line.resize(length, '-');
  return line;
}

TEST(Dirsum, ReadsTheListingByTheLineRule) {
  const std::string a = "A.ZIP             3";
  const std::string b = "B.ZIP             4";
  struct Case {
    std::string name;
    std::string listing;
    std::string out;  // after the banner
    std::string names;
    int status;
  };
  std::vector<Case> cases = {
      {"CR LF", crlf({a, "ENDE"}), echo(a, " 3") + echo("ENDE", " 0") + "Menge (MBytes): 3\n", "A.ZIP\r\n", 0},
      {"LF", a + "\n" + "ENDE\n", echo(a, " 3") + echo("ENDE", " 0") + "Menge (MBytes): 3\n", "A.ZIP\r\n", 0},
      // Only one CR belongs to the line end: the other stays, and "ENDE" CR
      // is no terminator.
      {"CR CR LF", a + "\r\r\nENDE\r\r\n", echo(a + "\r", " 3") + echo("ENDE\r", " 0") + "Error End\n", "A.ZIP\r\n", 1},
      {"0x1A after the last line", crlf({a, "ENDE"}) + "\x1A",
       echo(a, " 3") + echo("ENDE", " 0") + "Menge (MBytes): 3\n", "A.ZIP\r\n", 0},
      {"0x1A before ENDE", crlf({a}) + "\x1A" + crlf({b, "ENDE"}), echo(a, " 3") + "Error End\n", "A.ZIP\r\n", 1},
      {"0x1A within a line",
       crlf({a}) + "B.ZIP\x1A"
                   "AMMA.ZIP    5\r\nENDE\r\n",
       echo(a, " 3") + echo("B.ZIP", " 0") + "Error End\n", "A.ZIP\r\n", 1},
      {"a file marked by eofmark", "\x1A\r\n" + crlf({a, "ENDE"}).substr(3), "Error End\n", "", 1},
      {"a last line without line end", crlf({a}) + "ENDE", echo(a, " 3") + echo("ENDE", " 0") + "Menge (MBytes): 3\n",
       "A.ZIP\r\n", 0},
      {"binary bytes", std::string(1, '\0') + "\xff\x1b[2J\x07\x80\r\n" + crlf({a, "ENDE"}),
       echo("???[2J??", " 0") + echo(a, " 3") + echo("ENDE", " 0") + "Menge (MBytes): 3\n", "A.ZIP\r\n", 0},
  };
  for (std::size_t length : {511, 512, 513, 600, 100'000}) {
    const std::string line = longLine(length);
    cases.push_back({"a line of " + std::to_string(length) + " bytes", crlf({line, b, "ENDE"}),
                     echo(line, " 7") + echo(b, " 4") + echo("ENDE", " 0") + "Menge (MBytes): 11\n",
                     "LONG.DAT\r\nB.ZIP\r\n", 0});
  }
  // The read buffer's end at a line's start, within it, at its CR and
  // between its CR and LF.
  const std::string entry = "F.DAT               2  17-05-94  12:00";
  for (std::size_t into : {0, 7, 38, 39}) {
    const std::size_t headingLength = 40 + (dos::kReadBufferSize - into - 2) % (entry.size() + 2);
    const std::string heading(headingLength, 'H');
    std::vector<std::string> lines = {heading};
    std::string out = echo(heading, " 0");
    std::string names;
    const std::size_t entries = dos::kReadBufferSize / (entry.size() + 2) + 5;
    for (std::size_t i = 0; i < entries; ++i) {
      lines.push_back(entry);
      out += echo(entry, " 2");
      names += "F.DAT\r\n";
    }
    lines.push_back("ENDE");
    out += echo("ENDE", " 0") + "Menge (MBytes): " + std::to_string(2 * entries) + "\n";
    cases.push_back(
        {"the read buffer ending " + std::to_string(into) + " bytes into a line", crlf(lines), out, names, 0});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeFile(dir.file("xx"), c.listing);
    auto result = dirsum(dir);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, kBanner + c.out);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(readFile(dir.file("FILES.GET")), c.names);
    EXPECT_EQ(readFile(dir.file("xx")), c.listing);
  }
}

TEST(Dirsum, ReportsFilesItCannotUse) {
  struct Case {
    const char* folder;
    std::string message;
  };
  for (const Case& c :
       {Case{"xx", "dirsum: xx: Is a directory\n"}, Case{"FILES.GET", "dirsum: FILES.GET: Is a directory\n"}}) {
    TempDir dir;
    if (std::string(c.folder) != "xx") writeFile(dir.file("xx"), crlf({"A.ZIP   1", "ENDE"}));
    mkdir(dir.file(c.folder).c_str(), 0755);
    auto result = dirsum(dir);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, c.message);
    EXPECT_EQ(result.out, kBanner);
  }
}

// The entry has a size other than 0, so there is a name to write and the write can fail. The
// message names FILES.GET, not the device behind the link.
TEST(Dirsum, ReportsAFullDisk) {
  TempDir dir;
  writeFile(dir.file("xx"), crlf({"A.ZIP             1", "ENDE"}));
  const testing_support::TestDevice full(testing_support::TestDevice::full);
  // Without the link the program would create an ordinary file and the checks below would fail for
  // an unrelated reason, hence ASSERT.
  ASSERT_EQ(symlink(full.path().c_str(), dir.file("FILES.GET").c_str()), 0);
  auto result = dirsum(dir);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "dirsum: FILES.GET: No space left on device\n");
}

}  // namespace
