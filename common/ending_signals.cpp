#include "ending_signals.h"

#include <signal.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <utility>

namespace dos {
namespace {

// A signal handler can reach only what lives at namespace scope, so the
// clean-up steps and the actions they stand before are program-wide.
std::array<std::atomic<SignalCleanup>, 4> cleanups{};
std::array<struct sigaction, NSIG> previousActions{};
std::array<bool, NSIG> handled{};

void onEndingSignal(int signal) {
  const int savedErrno = errno;
  for (const std::atomic<SignalCleanup>& cleanup : cleanups) {
    if (SignalCleanup step = cleanup.load()) step();
  }
  // The signal goes on to what was there before (the default: the process
  // ends with it, so a shell sees 130 for Ctrl+C); it is delivered when this
  // handler returns.
  sigaction(signal, &previousActions[static_cast<std::size_t>(signal)], nullptr);
  raise(signal);
  errno = savedErrno;
}

void addCleanup(SignalCleanup cleanup) {
  for (std::atomic<SignalCleanup>& slot : cleanups) {
    SignalCleanup expected = nullptr;
    if (slot.load() == cleanup || slot.compare_exchange_strong(expected, cleanup)) return;
  }
}

}  // namespace

void cleanUpOnSignals(std::initializer_list<int> signals, SignalCleanup cleanup) {
  addCleanup(cleanup);
  for (int signal : signals) {
    const auto index = static_cast<std::size_t>(signal);
    if (std::exchange(handled[index], true)) continue;
    sigaction(signal, nullptr, &previousActions[index]);
    if (previousActions[index].sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigfillset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
}

}  // namespace dos
