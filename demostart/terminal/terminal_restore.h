#pragma once
// The one way back to the terminal as the program found it, taken on every
// ending: a normal end, hand-over to a child, Ctrl+C, SIGTERM, SIGHUP,
// SIGQUIT and a crash; and before a stop (job_control.h).
#include <termios.h>

#include <string_view>

namespace dos {

struct RestoreBytes {
  // For a hand-over and a normal end: the cursor stays where it was put.
  std::string_view handOver;
  // For an ending signal: also the cursor to a fresh line below the screen
  // drawn, so that the shell's next words do not land inside it.
  std::string_view signalEnding;
};

// From now on restoreTerminal() writes bytes.handOver to outFd (an ending
// signal bytes.signalEnding) and sets `saved` on inFd. Installs the signal
// handlers and the exit hook on first use.
void armTerminalRestore(int inFd, int outFd, const termios& saved, const RestoreBytes& bytes);

// Does the restore once after each arming, input not yet read discarded;
// later calls do nothing. Safe in a signal handler: no allocation, only
// write(2), tcsetattr(3) and tcflush(3).
void restoreTerminal();

// The same as an ending signal does it, with bytes.signalEnding and the
// input kept; for the signal handlers.
void restoreTerminalAfterSignal();

// False once the restore has been done, until the next arming.
bool terminalRestoreArmed();

}  // namespace dos
