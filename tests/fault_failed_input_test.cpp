// Inputs that fail part way: one that gives a read error, one that needs
// more memory than the process may have (ulimit -v), a catalogue cut short
// while it is exported. Each ends with a message and status 1, the old
// output kept and no new file left behind.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "small_tool_cases.h"
#include "test_support.h"

namespace {

using small_tools::ToolCase;
using testing_support::ProcessResult;
using testing_support::readFile;
using testing_support::TempDir;

// The names in dir, sorted.
std::vector<std::string> namesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The run with its one input a link to source, through the shell with
// limit (a ulimit option and its value, or nothing) in force.
ProcessResult runWithInputFrom(const ToolCase& run, const TempDir& dir, const std::string& source,
                               const std::string& limit) {
  const std::string input = dir.file(run.inputs.front().first);
  std::filesystem::remove(input);
  std::filesystem::create_symlink(source, input);
  return testing_support::runProgram("/bin/sh", {"-c", limit + " exec \"$0\"", small_tools::programPath(run)},
                                     dir.path(), {"LC_ALL=C"});
}

struct FailingInput {
  const char* name;
  const char* source;  // what the input is a link to
  std::string limit;
  const char* reason;
};

TEST(FailedInput, KeepsTheOldOutput) {
  const FailingInput failures[] = {
      // Reading a process's memory at address 0 is an I/O error.
      {"a read error", "/proc/self/mem", "", "Input/output error"},
      // A line without end, longer than the memory the process may have.
      {"no memory for its line", "/dev/zero", "ulimit -v 200000;", "Cannot allocate memory"},
  };
  for (const FailingInput& failure : failures) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's shadow memory does not fit under a memory limit.
    if (!failure.limit.empty()) continue;
#endif
    for (const ToolCase& run : small_tools::replacingRuns()) {
      if (run.program == "catexport") continue;  // its memory does not grow with its input
      SCOPED_TRACE(run.program + ", " + failure.name);
      TempDir dir;
      small_tools::prepare(dir, run);
      const std::vector<std::string> names = namesIn(dir.path());
      const ProcessResult result = runWithInputFrom(run, dir, failure.source, failure.limit);
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.err, run.program + ": " + run.inputs.front().first + ": " + failure.reason + "\n");
      EXPECT_EQ(readFile(dir.file(run.output)), run.before);
      EXPECT_EQ(namesIn(dir.path()), names);
    }
  }
}

TEST(FailedInput, ACatalogueCutShortDuringTheExportStopsWithAnError) {
  const ToolCase run = small_tools::longRuns().back();
  ASSERT_EQ(run.program, "catexport");
  TempDir dir;
  small_tools::prepare(dir, run);
  int out[2];
  int err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = small_tools::startTool(run, dir.path(), out[1], err[1]);
  close(out[1]);
  close(err[1]);
  // The titles have begun, so the records are counted; nobody reads on, so
  // the export waits part way while the catalogue loses all but 1,000.
  char first[100];
  std::size_t got = 0;
  while (got < sizeof first) {
    const ssize_t n = read(out[0], first + got, sizeof first - got);
    ASSERT_GT(n, 0);
    got += static_cast<std::size_t>(n);
  }
  ASSERT_EQ(truncate(dir.file("katalog.lst").c_str(), 1000 * 425), 0);
  std::string shown;
  char buffer[65536];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) shown.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  std::string message;
  while ((n = read(err[0], buffer, sizeof buffer)) > 0) message.append(buffer, static_cast<std::size_t>(n));
  close(err[0]);
  EXPECT_EQ(small_tools::waitForTool(pid), 1);
  EXPECT_EQ(message, "catexport: katalog.lst: it became shorter during the export\n");
  // A record of 0x00 bytes would show as a title of 25 blanks.
  EXPECT_EQ(shown.find(std::string(25, ' ') + "\n"), std::string::npos);
  EXPECT_EQ(readFile(dir.file(run.output)), run.before);
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"katalog.lst", "spiele.txt"}));
}

}  // namespace
