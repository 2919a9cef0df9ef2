// FIFOs and terminals as the small tools' outputs and inputs: written and
// read where they are, in order, never replaced; a FIFO without a reader is
// an error rather than a wait, and the catalogue, which needs a length,
// refuses a stream.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "pseudo_terminal.h"
#include "small_tool_cases.h"
#include "test_support.h"

namespace {

using small_tools::ToolCase;
using testing_support::ProcessResult;
using testing_support::readFile;
using testing_support::TempDir;

ProcessResult runIn(const ToolCase& run, const TempDir& dir) {
  return testing_support::runProgram(small_tools::programPath(run), run.args, dir.path(), {"LC_ALL=C"});
}

std::string drainNonBlocking(int fd) {
  std::string bytes;
  char buffer[65536];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(n));
  return bytes;
}

// The terminal side of a pseudo-terminal without line discipline on output,
// so that what it shows is the bytes written.
std::unique_ptr<dos::PseudoTerminal> rawTerminal() {
  auto terminal = std::make_unique<dos::PseudoTerminal>(25, 80);
  termios modes = terminal->modes();
  cfmakeraw(&modes);
  tcsetattr(terminal->slave(), TCSANOW, &modes);
  return terminal;
}

// The input as typed on a terminal: Enter gives the LF.
std::string typed(const std::string& text) {
  std::string keys;
  for (char c : text) {
    if (c != '\r') keys += c;
  }
  return keys;
}

enum class Stream { fifo, terminal };

TEST(StreamFiles, AFifoOrTerminalAsOutputGetsTheLinesWhereItIs) {
  for (const Stream stream : {Stream::fifo, Stream::terminal}) {
    for (const ToolCase& run : small_tools::replacingRuns()) {
      SCOPED_TRACE(run.program + (stream == Stream::fifo ? ", a FIFO" : ", a terminal"));
      TempDir dir;
      for (const auto& [name, content] : run.inputs) testing_support::writeFile(dir.file(name), content);
      const std::string output = dir.file(run.output);
      std::string received;
      ProcessResult result;
      if (stream == Stream::fifo) {
        ASSERT_EQ(mkfifo(output.c_str(), 0600), 0);
        const int reader = open(output.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        result = runIn(run, dir);
        received = drainNonBlocking(reader);
        close(reader);
        struct stat st {};
        ASSERT_EQ(stat(output.c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
      } else {
        const auto terminal = rawTerminal();
        ASSERT_EQ(symlink(ttyname(terminal->slave()), output.c_str()), 0);
        result = runIn(run, dir);
        received = terminal->readOutput();
      }
      EXPECT_EQ(result.status, 0) << result.err;
      EXPECT_EQ(result.out, run.screen);
      EXPECT_EQ(received, run.written);
    }
  }
}

TEST(StreamFiles, AFifoWithoutAReaderIsAnErrorNotAWait) {
  for (const ToolCase& run : small_tools::replacingRuns()) {
    SCOPED_TRACE(run.program);
    TempDir dir;
    for (const auto& [name, content] : run.inputs) testing_support::writeFile(dir.file(name), content);
    ASSERT_EQ(mkfifo(dir.file(run.output).c_str(), 0600), 0);
    const ProcessResult result = runIn(run, dir);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, run.program + ": " + run.output + ": No such device or address\n");
    EXPECT_EQ(result.out, small_tools::screenBeforeTheOutput(run));
  }
}

// Writes bytes into the FIFO at path once a reader has opened it; a reader
// that has gone before takes nothing, and this process no SIGPIPE.
std::thread feedFifo(const std::string& path, const std::string& bytes) {
  return std::thread([path, bytes] {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return;
    if (write(fd, bytes.data(), bytes.size()) < 0) {
      // The reader had gone: nothing more to give.
    }
    close(fd);
  });
}

TEST(StreamFiles, AFifoOrTerminalAsInputIsReadFromItsStart) {
  for (const Stream stream : {Stream::fifo, Stream::terminal}) {
    for (const ToolCase& run : small_tools::replacingRuns()) {
      SCOPED_TRACE(run.program + (stream == Stream::fifo ? ", a FIFO" : ", a terminal"));
      TempDir dir;
      small_tools::prepare(dir, run);
      const auto& [inputName, input] = run.inputs.front();
      const std::string inputPath = dir.file(inputName);
      ASSERT_EQ(unlink(inputPath.c_str()), 0);
      ProcessResult result;
      const auto terminal = rawTerminal();
      if (stream == Stream::fifo) {
        ASSERT_EQ(mkfifo(inputPath.c_str(), 0600), 0);
        std::thread feeder = feedFifo(inputPath, input);
        result = runIn(run, dir);
        feeder.join();
      } else {
        // Lines as typed, one read each: the tool goes on without an end of input.
        termios modes = terminal->modes();
        modes.c_lflag |= ICANON;
        tcsetattr(terminal->slave(), TCSANOW, &modes);
        terminal->type(typed(input));
        ASSERT_EQ(symlink(ttyname(terminal->slave()), inputPath.c_str()), 0);
        result = runIn(run, dir);
      }
      if (run.program == "catexport") {
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "catexport: katalog.lst: a pipe or terminal has no length to count records by\n");
        EXPECT_EQ(readFile(dir.file(run.output)), run.before);
      } else {
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, run.screen);
        EXPECT_EQ(readFile(dir.file(run.output)), run.written);
      }
    }
  }
}

}  // namespace
