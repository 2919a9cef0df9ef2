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
constexpr std::array<int, 10> kEndingSignals = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGPIPE,
                                                SIGSEGV, SIGABRT, SIGBUS, SIGFPE,  SIGILL};
std::array<struct sigaction, kEndingSignals.size()> previousActions{};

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
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    if (kEndingSignals[i] == signal) sigaction(signal, &previousActions[i], nullptr);
  }
  raise(signal);
  errno = savedErrno;
}

void installHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    sigaction(kEndingSignals[i], nullptr, &previousActions[i]);
    if (previousActions[i].sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigfillset(&action.sa_mask);
    sigaction(kEndingSignals[i], &action, nullptr);
  }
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
