#pragma once
// One small run of each small tool for the process tests: the files it
// starts with, the output it writes and what it shows (with LC_ALL=C).
#include <sys/resource.h>
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

#include "test_support.h"

namespace small_tools {

using Files = std::vector<std::pair<std::string, std::string>>;  // name, content

struct ToolCase {
  std::string program;  // "dirsum"
  std::vector<std::string> args;
  Files inputs;
  std::string output;   // the file the run writes
  std::string before;   // what it holds before the run
  std::string written;  // and afterwards
  std::string screen;
};

// dirsum, scriptconv and catexport, which write a new output, then eofmark.
std::vector<ToolCase> smallRuns();
// The first three alone: the tools whose output is replaced.
std::vector<ToolCase> replacingRuns();
// The screen of a run that stops at its output: dirsum has shown its banner.
std::string screenBeforeTheOutput(const ToolCase& run);
// The first three on inputs that keep them busy and showing for a while
// (much more than a pipe holds); their written and screen are not told.
std::vector<ToolCase> longRuns();

std::string programPath(const ToolCase& run);
// The inputs and the output as they are before the run.
void prepare(const testing_support::TempDir& dir, const ToolCase& run);
// Starts run in dir with outFd as its standard output and errFd as its
// standard error (input, and error when errFd is -1, on /dev/null; SIGPIPE
// and SIGINT at their defaults whatever this process does with them).
// Its process id.
pid_t startTool(const ToolCase& run, const std::string& dir, int outFd, int errFd = -1);
// The exit status of a started tool, or 128 + the signal that ended it.
int waitForTool(pid_t pid);

// The names in dir, sorted, with each file's content: what a run leaves.
Files filesIn(const std::string& dir);

// A resource limit (RLIMIT_FSIZE, as ulimit -f sets it; RLIMIT_CORE) for
// the tools started while it lives.
class ToolLimit {
 public:
  ToolLimit(int resource, rlim_t value);
  ~ToolLimit();
  ToolLimit(const ToolLimit&) = delete;
  ToolLimit& operator=(const ToolLimit&) = delete;

 private:
  int resource_;
  rlimit previous_{};
};

}  // namespace small_tools
