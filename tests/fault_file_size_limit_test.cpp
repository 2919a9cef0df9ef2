// Output files that reach the file size limit part way (as ulimit -f, or a
// quota, cut them off): each program reports the error and ends with
// status 1 instead of taking the shortened file for success, and an output
// that is replaced stays as it was.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "catalogue_fixture.h"
#include "small_tool_cases.h"
#include "test_support.h"

namespace {

using testing_support::builtProgram;
using testing_support::ProcessResult;
using testing_support::runProgram;
using testing_support::TempDir;
using testing_support::writeFile;

// SIGXFSZ keeps its default under the limit: each program must ignore it
// itself, or die of it at the limit.
using FileSizeLimit = small_tools::ToolLimit;

std::string crlfLines(int count, const std::function<std::string(int)>& line) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += line(i) + "\r\n";
  return text;
}

const std::string kOldOutput = "OLD OUTPUT\r\n";

struct Case {
  const char* program;
  std::vector<std::string> args;
  const char* output;
  rlim_t limit;
  std::function<void(const TempDir&)> prepare;
  std::string left;  // what the output holds afterwards: the old one, where it is replaced
};

TEST(FileSizeLimit, EveryProgramReportsItsOutputCutOffPartWay) {
  const Case cases[] = {
      // The mark's three bytes, of which two fit: written in place.
      {"eofmark", {"target"}, "target", 2, [](const TempDir&) {}, "\x1A\r"},
      // 400 names of 14 bytes each in FILES.GET.
      {"dirsum",
       {},
       "FILES.GET",
       1000,
       [](const TempDir& d) {
         writeFile(d.file("xx"), crlfLines(400, [](int i) {
                                   return "GAME" + std::to_string(1000 + i) + ".ZIP       1";
                                 }) + "ENDE\r\n");
       },
       kOldOutput},
      // A line of 300 characters scrolls in 300 steps of two commands.
      {"scriptconv",
       {},
       "shit.csi",
       1000,
       [](const TempDir& d) { writeFile(d.file("shit.txt"), std::string(300, 'x') + "\r\n"); },
       kOldOutput},
      // 60 blocks of at least five lines.
      {"catexport",
       {},
       "spiele.txt",
       1000,
       [](const TempDir& d) {
         std::string records;
         for (int i = 1; i <= 60; ++i)
           records += catalogue_fixture::recordBytes({"Game " + std::to_string(i), "", "", {}});
         writeFile(d.file("katalog.lst"), records);
       },
       kOldOutput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    TempDir dir;
    c.prepare(dir);
    if (c.left == kOldOutput) writeFile(dir.file(c.output), kOldOutput);
    small_tools::Files expected = small_tools::filesIn(dir.path());
    if (c.left != kOldOutput) expected.emplace_back(c.output, c.left);
    std::sort(expected.begin(), expected.end());
    ProcessResult result;
    {
      FileSizeLimit limit(RLIMIT_FSIZE, c.limit);
      result = runProgram(builtProgram(std::string(c.program) + "/" + c.program), c.args, dir.path());
    }
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, std::string(c.program) + ": " + c.output + ": File too large\n");
    EXPECT_EQ(small_tools::filesIn(dir.path()), expected);
  }
}

}  // namespace

namespace {

// Where the output cannot be replaced (here: a folder that takes no new
// file), it is written in place, and a write cut off at the limit leaves it
// cut after what was written: new lines only, visibly incomplete.
TEST(FileSizeLimit, AnOutputWrittenInPlaceIsCutAfterWhatWasWritten) {
  if (!testing_support::unprivilegedUserAvailable()) GTEST_SKIP() << "no user without the right to write everything";
  TempDir dir;
  const std::string names = crlfLines(400, [](int i) { return "GAME" + std::to_string(1000 + i) + ".ZIP"; });
  writeFile(dir.file("xx"),
            crlfLines(400, [](int i) { return "GAME" + std::to_string(1000 + i) + ".ZIP       1"; }) + "ENDE\r\n");
  writeFile(dir.file("FILES.GET"), crlfLines(400, [](int) { return "OLD OUTPUT LINE"; }));
  testing_support::handToUnprivileged(dir.path());
  ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
  ProcessResult result;
  {
    FileSizeLimit limit(RLIMIT_FSIZE, 1000);
    result = testing_support::runProgramUnprivileged(builtProgram("dirsum/dirsum"), {}, dir.path());
  }
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "dirsum: FILES.GET: File too large\n");
  EXPECT_EQ(testing_support::readFile(dir.file("FILES.GET")), names.substr(0, 1000));
}

}  // namespace
