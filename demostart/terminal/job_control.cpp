#include "job_control.h"

#include <signal.h>

#include <cerrno>

#include "signal_notice.h"
#include "terminal_restore.h"

namespace dos {
namespace {

// Reached from the signal handlers, so program-wide.
SignalNotice continued;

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
  errno = savedErrno;
  continued.post();
}

void onContinue(int) { continued.post(); }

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
  static const bool installed = [] {
    if (continued.fd() < 0) return false;
    install(SIGCONT, onContinue);
    for (int signal : {SIGTSTP, SIGTTIN, SIGTTOU}) install(signal, onStop);
    return true;
  }();
  return installed ? continued.fd() : -1;
}

bool takeContinueNotice() { return continued.take(); }

}  // namespace dos
