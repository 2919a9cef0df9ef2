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

struct Bytes {
  std::array<char, 512> text{};
  std::size_t length = 0;

  void assign(std::string_view bytes) {
    length = std::min(bytes.size(), text.size());
    std::memcpy(text.data(), bytes.data(), length);
  }
  std::string_view view() const { return {text.data(), length}; }
};

// A signal handler can reach only what lives at namespace scope, so the
// restore state is program-wide; there is one terminal.
struct RestoreState {
  int inFd = -1;
  int outFd = -1;
  termios saved{};
  Bytes handOver;
  Bytes signalEnding;
};

RestoreState restoreState;
std::atomic<bool> armed{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void restore(const Bytes& bytes, bool discardInput) {
  // No signal may cut the normal path short between its steps.
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  if (armed.exchange(false)) {
    writeAll(restoreState.outFd, bytes.view());
    tcsetattr(restoreState.inFd, TCSANOW, &restoreState.saved);
    // What came before the mouse went off (a late button release) is for
    // no one after.
    if (discardInput) tcflush(restoreState.inFd, TCIFLUSH);
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace

void restoreTerminalAfterSignal() { restore(restoreState.signalEnding, false); }

bool terminalRestoreArmed() { return armed.load(); }

void armTerminalRestore(int inFd, int outFd, const termios& saved, const RestoreBytes& bytes) {
  static bool hooked = false;
  if (!hooked) {
    runOnEndingSignal(restoreTerminalAfterSignal);
    std::atexit(restoreTerminal);
    hooked = true;
  }
  armed.store(false);
  restoreState.inFd = inFd;
  restoreState.outFd = outFd;
  restoreState.saved = saved;
  restoreState.handOver.assign(bytes.handOver);
  restoreState.signalEnding.assign(bytes.signalEnding);
  armed.store(true);
}

void restoreTerminal() { restore(restoreState.handOver, true); }

}  // namespace dos
