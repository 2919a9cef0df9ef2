/*
 * Forks the program onto the slave side of a pseudo-terminal while the test keeps the master side
 * for typing and reading. Both waiting methods append what they read to output_, and pid_ stays
 * positive from the fork until the child is reaped, which tells the destructor whether to kill it.
 */
#include "demostart_on_terminal.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "test_support.h"

namespace testing_support {
namespace {

using namespace std::chrono_literals;
constexpr auto kPatience = 10s;

[[noreturn]] void startInChild(const DemostartOnTerminal::Options& options, const dos::PseudoTerminal& terminal,
                               const std::string& program) {
  // A session of its own with the terminal as its controlling terminal.
  setsid();
  // Only a session leader without a controlling terminal can claim one, so setsid must come first.
  ioctl(terminal.slave(), TIOCSCTTY, 0);
  for (int fd = 0; fd <= 2; ++fd) dup2(terminal.slave(), fd);
  close(terminal.slave());
  // A master copy left open here would keep the terminal alive after hangUp closes the parent's.
  close(terminal.master());
  // An ignored signal stays ignored across exec.
  if (options.ignoreHangUp) signal(SIGHUP, SIG_IGN);
  if (chdir(options.cwd.c_str()) != 0) _exit(126);
  setenv("TERM", "xterm-256color", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  // putenv keeps the pointer, so options must live until exec; coming last, these entries can
  // override TERM and LC_ALL.
  for (const std::string& entry : options.env) putenv(const_cast<char*>(entry.c_str()));
  execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

}  // namespace

DemostartOnTerminal::DemostartOnTerminal(const Options& options)
    : terminal_(std::make_unique<dos::PseudoTerminal>(25, 80)), modesBefore_(terminal_->modes()) {
  const std::string program = builtProgram("demostart/demostart");
  pid_ = fork();
  if (pid_ == 0) startInChild(options, *terminal_, program);
}

DemostartOnTerminal::~DemostartOnTerminal() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

bool DemostartOnTerminal::waitFor(std::string_view text) {
  const auto until = std::chrono::steady_clock::now() + kPatience;
  // The search covers all output so far, so text that came earlier matches at once.
  while (output_.find(text) == std::string::npos) {
    if (!terminal_ || std::chrono::steady_clock::now() > until) return false;
    output_ += terminal_->readOutput(20ms);
  }
  return true;
}

void DemostartOnTerminal::type(const std::string& bytes) {
  if (terminal_) terminal_->type(bytes);
}

void DemostartOnTerminal::hangUp() { terminal_.reset(); }

std::optional<int> DemostartOnTerminal::waitForEnd() {
  const auto until = std::chrono::steady_clock::now() + kPatience;
  while (pid_ > 0) {
    // The program may still be writing: keep the terminal drained.
    if (terminal_) output_ += terminal_->readOutput(0ms);
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      // An end by SIGKILL, number 9, gives 137.
      return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    }
    if (std::chrono::steady_clock::now() > until) return std::nullopt;
    std::this_thread::sleep_for(10ms);
  }
  return std::nullopt;
}

}  // namespace testing_support
