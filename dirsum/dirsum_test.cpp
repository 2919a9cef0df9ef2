// dirsum run as a process on small listings.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

using testing_support::builtProgram;
using testing_support::fileExists;
using testing_support::readFile;
using testing_support::runProgram;
using testing_support::TempDir;
using testing_support::writeFile;

const std::string kBanner = "DIRSUM1 - LISTING SUMMARY\n";

testing_support::ProcessResult dirsum(const TempDir& dir, const std::vector<std::string>& args = {}) {
  return runProgram(builtProgram("dirsum/dirsum"), args, dir.path(), {"LC_ALL=C"});
}

// A line as dirsum echoes it: the line, then its size and one blank.
std::string echo(const std::string& line, const std::string& size) { return line + "\n" + size + " \n"; }

std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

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

TEST(Dirsum, ShowsTheTotalInNumberTextForm) {
  struct Case {
    std::vector<std::string> sizes;
    std::string total;
  };
  const std::vector<Case> cases = {
      {{"1.44", "2.88"}, " 4.32"}, {{}, " 0"}, {{".25", ".25"}, " .5"}, {{"-1", "-2"}, "-3"},
      {{"1D14", "9D14"}, " 1E+15"}, {{"&HFFFF", "&H10"}, " 15"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::vector<std::string> lines;
    for (const std::string& size : c.sizes) lines.push_back("F.DAT         " + size);
    lines.push_back("ENDE");
    writeFile(dir.file("xx"), crlf(lines));
    auto result = dirsum(dir);
    EXPECT_EQ(result.status, 0);
    const std::string last = "Menge (MBytes):" + c.total + "\n";
    ASSERT_GE(result.out.size(), last.size());
    EXPECT_EQ(result.out.substr(result.out.size() - last.size()), last);
  }
}

TEST(Dirsum, EndsWithErrorEndWhenTheTerminatorIsMissing) {
  struct Case {
    const char* name;
    std::string listing;
    std::string out;
  };
  const std::vector<Case> cases = {
      {"no terminator", crlf({"A.ZIP            1.5", "ende", "ENDE."}),
       echo("A.ZIP            1.5", " 1.5") + echo("ende", " 0") + echo("ENDE.", " 0")},
      // 0x1A within the window takes the lines before it as one text.
      {"0x1A after the terminator", crlf({"A.ZIP            1.5", "ENDE"}) + "\x1A",
       echo("A.ZIP            1.5\r\nENDE\r\n", " 1.5")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeFile(dir.file("xx"), c.listing);
    writeFile(dir.file("FILES.GET"), crlf({"OLD NAME ONE", "OLD NAME TWO"}));
    auto result = dirsum(dir);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, kBanner + c.out + "Error End\n");
    EXPECT_EQ(readFile(dir.file("FILES.GET")), "A.ZIP\r\n");
  }
}

TEST(Dirsum, CreatesAMissingListingAndEndsWithErrorEnd) {
  TempDir dir;
  auto result = dirsum(dir);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, kBanner + "Error End\n");
  EXPECT_EQ(readFile(dir.file("xx")), "");
  EXPECT_EQ(readFile(dir.file("FILES.GET")), "");
}

TEST(Dirsum, LeavesNoOldNamesBehindTheNewOnes) {
  TempDir dir;
  writeFile(dir.file("xx"), crlf({"NEW.ZIP           1", "ENDE"}));
  writeFile(dir.file("files.get"), crlf({"A-MUCH-LONGER-OLD-NAME", "SECOND.OLD", "THIRD.OLD"}));
  auto result = dirsum(dir);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(readFile(dir.file("files.get")), "NEW.ZIP\r\n");
  EXPECT_FALSE(fileExists(dir.file("FILES.GET")));  // found by its DOS name
}

TEST(Dirsum, ReadsAReadOnlyListing) {
  TempDir dir;
  const std::string listing = crlf({"RO.ZIP            2", "ENDE"});
  writeFile(dir.file("xx"), listing);
  if (!testing_support::makeReadOnly(dir.file("xx"))) GTEST_SKIP() << "no read-only files here";
  auto result = dirsum(dir);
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
  };
  const std::vector<Case> cases = {
      {"size", crlf({"A.ZIP             1", "BIG.DAT        1E999", "ENDE"}),
       echo("A.ZIP             1", " 1") + "BIG.DAT        1E999\n"},
      {"total", crlf({"A.ZIP         1.7D308", "B.ZIP         1.7D308", "ENDE"}),
       echo("A.ZIP         1.7D308", " 1.7E+308") + echo("B.ZIP         1.7D308", " 1.7E+308")},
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
    EXPECT_EQ(readFile(dir.file("FILES.GET")).substr(0, 7), "A.ZIP\r\n");
    EXPECT_EQ(readFile(dir.file("FILES.GET")).find("OLD"), std::string::npos);
  }
}

TEST(Dirsum, FollowsTheLineRulesOnHostAndOddListings) {
  const std::string longLine(600, 'x');
  struct Case {
    const char* name;
    std::string listing;
    std::string total;
  };
  const std::vector<Case> cases = {
      {"LF-only lines", "ABC.ZIP          1.44\nENDE\n", " 1.44"},
      {"a line over 512 bytes", longLine + "\r\nA.ZIP             3\r\nENDE\r\n", " 3"},
      {"no line end after the terminator", "A.ZIP             3\r\nENDE\r\n", " 3"},
      {"binary bytes", std::string(1, '\0') + "\xff\x1b[2J\x07\x80\r\nA.ZIP             3\r\nENDE\r\n", " 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeFile(dir.file("xx"), c.listing);
    auto result = dirsum(dir);
    EXPECT_EQ(result.status, 0);
    const std::string last = "ENDE\n 0 \nMenge (MBytes):" + c.total + "\n";
    ASSERT_GE(result.out.size(), last.size());
    EXPECT_EQ(result.out.substr(result.out.size() - last.size()), last);
    EXPECT_EQ(result.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(result.out.find('\x07'), std::string::npos);
  }
}

TEST(Dirsum, ReportsFilesItCannotUse) {
  struct Case {
    const char* folder;
    std::string message;
  };
  for (const Case& c : {Case{"xx", "dirsum: xx: Is a directory\n"},
                        Case{"FILES.GET", "dirsum: FILES.GET: Is a directory\n"}}) {
    TempDir dir;
    if (std::string(c.folder) != "xx") writeFile(dir.file("xx"), crlf({"A.ZIP   1", "ENDE"}));
    mkdir(dir.file(c.folder).c_str(), 0755);
    auto result = dirsum(dir);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, c.message);
    EXPECT_EQ(result.out, kBanner);
  }
}

TEST(Dirsum, ReportsAFullDisk) {
  TempDir dir;
  writeFile(dir.file("xx"), crlf({"A.ZIP             1", "ENDE"}));
  ASSERT_EQ(symlink("/dev/full", dir.file("FILES.GET").c_str()), 0);
  auto result = dirsum(dir);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "dirsum: FILES.GET: No space left on device\n");
}

TEST(Dirsum, AnswersHelpAndVersion) {
  TempDir dir;
  auto help = dirsum(dir, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: dirsum", 0), 0u);
  auto version = dirsum(dir, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("dirsum ", 0), 0u);
  EXPECT_FALSE(fileExists(dir.file("xx")));
}

}  // namespace
