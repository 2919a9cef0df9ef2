#include "job_control.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "terminal_restore.h"

namespace dos {
namespace {

// Reached from the signal handlers, so program-wide.
std::atomic<bool> continued{false};
int noticePipe[2] = {-1, -1};

void noteContinued() {
  continued.store(true);
  // A full pipe already holds a notice.
  [[maybe_unused]] ssize_t ignored = write(noticePipe[1], "", 1);
}

void onStop(int signal) {
  const int savedErrno = errno;
  restoreTerminalAfterSignal();
  // The stop itself is the signal's default, taken while this handler
  // waits; the other signals stay held back until it returns.
  struct sigaction stop {};
  struct sigaction mine {};
  stop.sa_handler = SIG_DFL;
  sigaction(signal, &stop, &mine);
  raise(signal);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  // Continued, or never stopped (the kernel drops the stop of an orphaned
  // process group): the terminal is taken back either way.
  sigaction(signal, &mine, nullptr);
  noteContinued();
  errno = savedErrno;
}

void onContinue(int) {
  const int savedErrno = errno;
  noteContinued();
  errno = savedErrno;
}

// A signal the program was started to ignore stays ignored.
void install(int signal, void (*handler)(int)) {
  struct sigaction found {};
  sigaction(signal, nullptr, &found);
  if (found.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;
  sigfillset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

int continueNoticeFd() {
  if (noticePipe[0] >= 0) return noticePipe[0];
  if (pipe2(noticePipe, O_NONBLOCK | O_CLOEXEC) != 0) return -1;
  install(SIGCONT, onContinue);
  for (int signal : {SIGTSTP, SIGTTIN, SIGTTOU}) install(signal, onStop);
  return noticePipe[0];
}

bool takeContinueNotice() {
  char drain[64];
  while (noticePipe[0] >= 0 && read(noticePipe[0], drain, sizeof drain) > 0) {
  }
  return continued.exchange(false);
}

}  // namespace dos
