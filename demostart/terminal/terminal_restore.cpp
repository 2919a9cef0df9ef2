#include "terminal_restore.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "ending_signals.h"
#include "write_all.h"

namespace dos {
namespace {

// A signal handler can reach only what lives at namespace scope, so the
// restore state is program-wide; there is one terminal.
struct RestoreState {
  int inFd = -1;
  int outFd = -1;
  termios saved{};
  std::array<char, 512> bytes{};
  std::size_t length = 0;
};

RestoreState restoreState;
std::atomic<bool> armed{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void installHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  cleanUpOnSignals({SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}, restoreTerminal);
  std::atexit(restoreTerminal);
}

}  // namespace

void armTerminalRestore(int inFd, int outFd, const termios& saved, std::string_view restoreBytes) {
  installHandlers();
  armed.store(false);
  restoreState.inFd = inFd;
  restoreState.outFd = outFd;
  restoreState.saved = saved;
  restoreState.length = std::min(restoreBytes.size(), restoreState.bytes.size());
  std::memcpy(restoreState.bytes.data(), restoreBytes.data(), restoreState.length);
  armed.store(true);
}

void restoreTerminal() {
  // No signal may cut the normal path short between its two steps.
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  if (armed.exchange(false)) {
    writeAll(restoreState.outFd, std::string_view(restoreState.bytes.data(), restoreState.length));
    tcsetattr(restoreState.inFd, TCSANOW, &restoreState.saved);
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace dos
