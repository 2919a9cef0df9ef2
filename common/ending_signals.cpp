#include "ending_signals.h"

#include <signal.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <stdexcept>

namespace dos {
namespace {

// A signal handler can reach only what lives at namespace scope, so the
// routines are program-wide.
// Every signal whose default action ends the process and that can be
// caught; the real-time ones come on top.
constexpr std::array kEndingSignals = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGPIPE,   SIGSEGV,  SIGABRT, SIGBUS,
                                       SIGFPE,  SIGILL,  SIGALRM, SIGUSR1, SIGUSR2,   SIGPROF,  SIGXCPU, SIGXFSZ,
                                       SIGTRAP, SIGSYS,  SIGIO,   SIGPWR,  SIGVTALRM, SIGSTKFLT};
// By signal number.
std::array<struct sigaction, NSIG> previousActions{};

// Few: the terminal, the demo's link, the outputs' new files, the colours.
std::array<std::atomic<EndingRoutine>, 4> routines{};
static_assert(std::atomic<EndingRoutine>::is_always_lock_free);

void onEndingSignal(int signal) {
  const int savedErrno = errno;
  for (const std::atomic<EndingRoutine>& routine : routines) {
    if (const EndingRoutine run = routine.load()) run();
  }
  // The signal goes on to what was there before (the default: the process
  // ends with it, so a shell sees 130 for Ctrl+C); it is delivered when this
  // handler returns.
  sigaction(signal, &previousActions[static_cast<std::size_t>(signal)], nullptr);
  raise(signal);
  errno = savedErrno;
}

void installHandler(int signal) {
  struct sigaction& previous = previousActions[static_cast<std::size_t>(signal)];
  sigaction(signal, nullptr, &previous);
  if (previous.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = onEndingSignal;
  sigfillset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

void installHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (const int signal : kEndingSignals) installHandler(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) installHandler(signal);
}

}  // namespace

void runOnEndingSignal(EndingRoutine routine) {
  installHandlers();
  for (std::atomic<EndingRoutine>& slot : routines) {
    EndingRoutine empty = nullptr;
    if (slot.load() == routine || slot.compare_exchange_strong(empty, routine)) return;
  }
  throw std::logic_error("more routines for the ending signals than there is room for");
}

}  // namespace dos
