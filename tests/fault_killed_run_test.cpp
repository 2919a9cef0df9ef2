// A small tool killed part way, by SIGTERM or by a reader of its screen
// that has had enough (| head -c 100): the old output stays byte for byte,
// no new file is left behind, and the signal ends the tool as usual.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "line_file.h"
#include "small_tool_cases.h"
#include "test_support.h"
#include "tmux_pane.h"
#include "write_all.h"

namespace {

using dos::writeAll;
using small_tools::Files;
using small_tools::ToolCase;
using testing_support::fileExists;
using testing_support::TempDir;

// The tool with its standard output on a pipe that the test reads as it
// likes.
class PipedRun {
 public:
  PipedRun(const ToolCase& run, const TempDir& dir) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    reader_ = ends[0];
    pid_ = small_tools::startTool(run, dir.path(), ends[1]);
    close(ends[1]);
  }
  ~PipedRun() {
    closeReader();
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      small_tools::waitForTool(pid_);
    }
  }
  PipedRun(const PipedRun&) = delete;
  PipedRun& operator=(const PipedRun&) = delete;

  std::string read(std::size_t count) {
    std::string bytes(count, '\0');
    std::size_t got = 0;
    while (got < count) {
      const ssize_t n = ::read(reader_, bytes.data() + got, count - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
  }
  void closeReader() {
    if (reader_ >= 0) close(reader_);
    reader_ = -1;
  }
  void signal(int number) { kill(pid_, number); }
  int wait() { return small_tools::waitForTool(std::exchange(pid_, -1)); }

 private:
  pid_t pid_ = -1;
  int reader_ = -1;
};

// The new output has begun: a name holding "\" stands beside the old one.
bool newOutputBegun(const std::string& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().filename().string().find('\\') != std::string::npos) return true;
  }
  return false;
}

Files untouched(const ToolCase& run) {
  Files files = run.inputs;
  files.emplace_back(run.output, run.before);
  std::sort(files.begin(), files.end());
  return files;
}

struct Killing {
  const char* name;
  int signal;
  void (*kill)(PipedRun& piped, const TempDir& dir, int signal);
};

void signalPartWay(PipedRun& piped, const TempDir& dir, int signal) {
  // Nobody reads the screen, so the tool stops part way once the pipe is full.
  EXPECT_TRUE(testing_support::eventually([&] { return newOutputBegun(dir.path()); }));
  piped.signal(signal);
}

TEST(KilledRun, LeavesTheOldOutputAsItWas) {
  // No core file of a signal that dumps one lands among the files.
  const small_tools::ToolLimit noCores(RLIMIT_CORE, 0);
  // Every signal whose default ends the program, a few of each kind.
  const Killing killings[] = {
      {"SIGTERM part way", SIGTERM, signalPartWay},
      {"SIGALRM part way", SIGALRM, signalPartWay},
      {"SIGUSR1 part way", SIGUSR1, signalPartWay},
      {"SIGUSR2 part way", SIGUSR2, signalPartWay},
      {"SIGVTALRM part way", SIGVTALRM, signalPartWay},
      {"SIGPROF part way", SIGPROF, signalPartWay},
      {"SIGXCPU part way", SIGXCPU, signalPartWay},
      {"a real-time signal part way", SIGRTMIN + 1, signalPartWay},
      {"a reader that stops after 100 bytes", SIGPIPE,
       [](PipedRun& piped, const TempDir&, int) {
         EXPECT_EQ(piped.read(100).size(), 100u);
         piped.closeReader();
       }},
  };
  for (const Killing& killing : killings) {
    for (const ToolCase& run : small_tools::longRuns()) {
      SCOPED_TRACE(run.program + ", " + killing.name);
      TempDir dir;
      small_tools::prepare(dir, run);
      PipedRun piped(run, dir);
      killing.kill(piped, dir, killing.signal);
      EXPECT_EQ(piped.wait(), 128 + killing.signal);
      EXPECT_EQ(small_tools::filesIn(dir.path()), untouched(run));
    }
  }
}

}  // namespace

namespace {

// An output written in place (its folder takes no new file) and a run ended
// part way: the file is cut after what was written, so that no old line
// stays behind the new ones.
TEST(KilledRun, CutsAnOutputWrittenInPlaceAfterWhatWasWritten) {
  if (!testing_support::unprivilegedUserAvailable()) GTEST_SKIP() << "no user without the right to write everything";
  TempDir dir;
  // A copy of the tool that the user may start wherever the build lies, and
  // the file that tells its process id.
  TempDir bin;
  std::filesystem::copy_file(testing_support::builtProgram("dirsum/dirsum"), bin.file("dirsum"));
  testing_support::handToUnprivileged(bin.path());
  ASSERT_EQ(mkfifo(dir.file("xx").c_str(), 0600), 0);
  // Longer than what is written before the kill: a flush of kWriteFlushAt.
  testing_support::writeFile(dir.file("FILES.GET"), std::string(2 * dos::kWriteFlushAt, 'O') + "\r\n");
  testing_support::handToUnprivileged(dir.path());
  ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
  testing_support::ProcessResult result;
  std::thread run([&] {
    result = testing_support::runProgramUnprivileged(
        "/bin/sh", {"-c", "\"$0\" > /dev/null & echo $! > \"$1\"; wait $!", bin.file("dirsum"), bin.file("pid")},
        dir.path());
  });
  // More names than the output's buffer holds, and then no more: the tool
  // waits for the rest of its listing with part of its names written.
  int listing = -1;
  EXPECT_TRUE(testing_support::eventually([&] {
    listing = open(dir.file("xx").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    return listing >= 0;
  }));
  if (listing >= 0) {
    fcntl(listing, F_SETFL, 0);
    // Each name takes 13 bytes in the output.
    const std::size_t names = dos::kWriteFlushAt / 13 + 1000;
    std::string lines;
    for (std::size_t i = 0; i < names; ++i) lines += "F" + std::to_string(100000 + i) + ".ZIP      1\r\n";
    EXPECT_TRUE(writeAll(listing, lines));
  }
  const std::string output = dir.file("FILES.GET");
  EXPECT_TRUE(testing_support::eventually(
      [&] { return testing_support::readFile(output).starts_with("F1") && fileExists(bin.file("pid")); }));
  kill(std::stoi("0" + testing_support::readFile(bin.file("pid"))), SIGTERM);
  close(listing);
  run.join();
  EXPECT_EQ(result.status, 128 + SIGTERM) << result.err;
  const std::string left = testing_support::readFile(output);
  EXPECT_TRUE(left.starts_with("F100000.ZIP\r\nF100001.ZIP\r\n"));
  EXPECT_TRUE(left.ends_with("\r\n"));
  EXPECT_EQ(left.find('O'), std::string::npos);
}

}  // namespace
