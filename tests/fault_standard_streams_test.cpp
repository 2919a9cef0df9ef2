// The small tools started with a standard descriptor closed or on a full
// device, as job runners and nohup set-ups leave them: no screen text or
// message lands in a file, the files come out whole, and a screen that
// fails is reported after them.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "pseudo_terminal.h"
#include "small_tool_cases.h"
#include "test_support.h"

namespace {

using small_tools::Files;
using small_tools::ToolCase;
using testing_support::ProcessResult;
using testing_support::TempDir;

// The tool started through the shell, with a redirection of its own.
ProcessResult runRedirected(const ToolCase& run, const std::string& redirection, const TempDir& dir) {
  std::vector<std::string> args = {"-c", "exec \"$0\" \"$@\" " + redirection, small_tools::programPath(run)};
  args.insert(args.end(), run.args.begin(), run.args.end());
  return testing_support::runProgram("/bin/sh", args, dir.path(), {"LC_ALL=C"});
}

Files sorted(Files files) {
  std::sort(files.begin(), files.end());
  return files;
}

TEST(StandardStreams, AScreenThatCannotBeWrittenIsReportedAfterTheFiles) {
  struct Screen {
    const char* name;
    const char* redirection;
    const char* reason;  // nullptr: the screen works
  };
  const Screen screens[] = {
      {"standard input closed", "<&-", nullptr},
      {"standard output closed", ">&-", "Bad file descriptor"},
      {"standard output on a full device", ">/dev/full", "No space left on device"},
  };
  for (const Screen& screen : screens) {
    for (const ToolCase& run : small_tools::smallRuns()) {
      SCOPED_TRACE(run.program + ", " + screen.name);
      TempDir dir;
      small_tools::prepare(dir, run);
      const ProcessResult result = runRedirected(run, screen.redirection, dir);
      // eofmark shows nothing where it is no terminal, so nothing can fail.
      const bool fails = screen.reason != nullptr && !run.screen.empty();
      EXPECT_EQ(result.status, fails ? 1 : 0);
      EXPECT_EQ(result.err, fails ? run.program + ": standard output: " + screen.reason + "\n" : "");
      EXPECT_EQ(result.out, screen.reason == nullptr ? run.screen : "");
      Files expected = run.inputs;
      expected.emplace_back(run.output, run.written);
      EXPECT_EQ(small_tools::filesIn(dir.path()), sorted(expected));
    }
  }
}

TEST(StandardStreams, AMessageWithStandardErrorClosedLandsInNoFile) {
  struct ErrorCase {
    std::string program;
    std::vector<std::string> args;
    Files inputs;
    std::string folder;  // in the way of a file the run needs
    std::string screen;
  };
  const std::vector<ErrorCase> cases = {
      {"dirsum", {}, {{"xx", "A.ZIP             3\r\nENDE\r\n"}}, "FILES.GET", "DIRSUM1 - LISTING SUMMARY\n"},
      {"scriptconv", {}, {{"shit.txt", "Hello\r\n"}}, "shit.csi", ""},
      {"catexport", {}, {{"spiele.txt", "OLD EXPORT\r\n"}}, "katalog.lst", ""},
      {"eofmark", {"folder"}, {{"other", "OTHER FILE\r\n"}}, "folder", ""},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.program);
    TempDir dir;
    const ToolCase run = {c.program, c.args, c.inputs, c.folder, "", "", ""};
    for (const auto& [name, content] : c.inputs) testing_support::writeFile(dir.file(name), content);
    ASSERT_EQ(mkdir(dir.file(c.folder).c_str(), 0755), 0);
    const ProcessResult result = runRedirected(run, "2>&-", dir);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, c.screen);
    EXPECT_EQ(result.err, "");
    Files expected = c.inputs;
    expected.emplace_back(c.folder, "<not a file>");
    EXPECT_EQ(small_tools::filesIn(dir.path()), sorted(expected));
  }
}

// Sets (or, with nullptr, unsets) an environment variable while it lives;
// the tools started meanwhile inherit it.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    set(value);
  }
  ~ScopedVariable() { set(old_ ? old_->c_str() : nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void set(const char* value) {
    if (value != nullptr) {
      setenv(name_, value, 1);
    } else {
      unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

// What the tool sends to a terminal (the terminal turns "\n" into CR LF).
std::string onTerminal(const ToolCase& run, const TempDir& dir) {
  dos::PseudoTerminal terminal(25, 80);
  const pid_t pid = small_tools::startTool(run, dir.path(), terminal.slave());
  EXPECT_EQ(small_tools::waitForTool(pid), 0);
  return terminal.readUntilClosed();
}

TEST(StandardStreams, ATerminalGetsClearingAndColoursOnlyWhereTermAndNoColorAllowThem) {
  struct Case {
    const char* term;  // nullptr: unset
    const char* noColor;
    bool clears;
    bool colours;
  };
  const Case cases[] = {
      {"xterm", nullptr, true, true},   {"xterm", "", true, true},       {"xterm", "1", true, false},
      {"vt100", nullptr, true, true},   {"dumb", nullptr, false, false}, {"", nullptr, false, false},
      {nullptr, nullptr, false, false},
  };
  const std::string line33(33, '=');
  const std::string closing =
      "Scriptgen\r\n\r\n?brigens ist werde ich keine neueren Versionen dieses Tools\r\n"
      "erstellen! Also fragt erst gar nicht danach!!!\r\n(Au?er falls es einen schlimmen Bug gibt!!)\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("TERM ") + (c.term ? c.term : "unset") + ", NO_COLOR " +
                 (c.noColor ? c.noColor : "unset"));
    ScopedVariable term("TERM", c.term);
    ScopedVariable noColor("NO_COLOR", c.noColor);
    ScopedVariable locale("LC_ALL", "C");
    TempDir dir;
    testing_support::writeFile(dir.file("xx"), "ENDE\r\n");
    testing_support::writeFile(dir.file("shit.txt"), line33 + "\r\n");
    // dirsum clears the screen; scriptconv shows its one scroll-out step in colour.
    EXPECT_EQ(onTerminal({"dirsum", {}, {}, "", "", "", ""}, dir),
              std::string(c.clears ? "\x1b[H\x1b[2J" : "") +
                  "DIRSUM1 - LISTING SUMMARY\r\nENDE\r\n 0 \r\nMenge (MBytes): 0\r\n");
    const std::string white = c.colours ? "\x1b[97m" : "";
    const std::string red = c.colours ? "\x1b[91m" : "";
    const std::string reset = c.colours ? "\x1b[0m" : "";
    EXPECT_EQ(onTerminal({"scriptconv", {}, {}, "", "", "", ""}, dir),
              line33 + "\r\n" + white + "\r\n" + red + std::string(32, ' ') + "\r\n" + closing + reset);
    // eofmark clears it and shows nothing else.
    EXPECT_EQ(onTerminal({"eofmark", {"marked"}, {}, "", "", "", ""}, dir), c.clears ? "\x1b[H\x1b[2J" : "");
  }
}

// A run ended by a signal while it shows its frames in colour gives the
// terminal its own colours back, as a run that ends normally does.
TEST(StandardStreams, AKilledRunLeavesTheTerminalInItsOwnColours) {
  ScopedVariable term("TERM", "xterm");
  ScopedVariable noColor("NO_COLOR", nullptr);
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    TempDir dir;
    // Some 2 MB of frames, far more than the terminal holds unread.
    testing_support::writeFile(dir.file("shit.txt"), std::string(2000, '=') + "\r\n");
    dos::PseudoTerminal terminal(25, 80);
    const pid_t pid = small_tools::startTool({"scriptconv", {}, {}, "", "", "", ""}, dir.path(), terminal.slave());
    // Read until the colours have begun, then stop reading and end it.
    std::string shown;
    pollfd watched{terminal.master(), POLLIN, 0};
    while (shown.find("\x1b[97m") == std::string::npos && poll(&watched, 1, 10000) > 0) {
      char buffer[4096];
      const ssize_t got = read(terminal.master(), buffer, sizeof buffer);
      if (got <= 0) break;
      shown.append(buffer, static_cast<std::size_t>(got));
    }
    ASSERT_NE(shown.find("\x1b[97m"), std::string::npos);
    kill(pid, signal);
    shown += terminal.readUntilClosed();
    EXPECT_EQ(small_tools::waitForTool(pid), 128 + signal);
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown.substr(shown.size() - 4), "\x1b[0m");
  }
}

}  // namespace
