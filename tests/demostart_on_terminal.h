#pragma once
// For the fault tests: the built demostart on a pseudo-terminal of 80 x 25
// that is its controlling terminal, as a shell in a terminal window starts it.
#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pseudo_terminal.h"

namespace testing_support {

class DemostartOnTerminal {
 public:
  struct Options {
    std::string cwd;
    std::vector<std::string> env;  // "NAME=value", added to TERM=xterm-256color LC_ALL=C.UTF-8
    bool ignoreHangUp = false;     // started as nohup starts a program
  };

  explicit DemostartOnTerminal(const Options& options);
  // Ends the program (SIGKILL) when it is still running.
  ~DemostartOnTerminal();
  DemostartOnTerminal(const DemostartOnTerminal&) = delete;
  DemostartOnTerminal& operator=(const DemostartOnTerminal&) = delete;

  // Reads what the program sends until text has come, for 10 seconds at most.
  bool waitFor(std::string_view text);
  // Bytes as if typed.
  void type(const std::string& bytes);
  // Closes the terminal, as closing its window does; the program gets SIGHUP.
  void hangUp();
  // The exit status (128 + signal for a signal) once the program has ended,
  // nothing when it has not ended within 10 seconds.
  std::optional<int> waitForEnd();
  // Everything read from the terminal so far.
  const std::string& output() const { return output_; }
  // The terminal's modes now, and as they were before the program.
  termios modes() const { return terminal_->modes(); }
  const termios& modesBefore() const { return modesBefore_; }

 private:
  std::unique_ptr<dos::PseudoTerminal> terminal_;
  termios modesBefore_{};
  pid_t pid_ = -1;
  std::string output_;
};

}  // namespace testing_support
