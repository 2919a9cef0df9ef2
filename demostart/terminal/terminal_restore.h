#pragma once
// The one way back to the terminal as the program found it, taken on every
// ending: a normal end, hand-over to a child, Ctrl+C, SIGTERM, SIGHUP,
// SIGQUIT and a crash.
#include <termios.h>

#include <string_view>

namespace dos {

// From now on restoreTerminal() writes restoreBytes to outFd and sets
// `saved` on inFd. Installs the signal handlers and the exit hook on first use.
void armTerminalRestore(int inFd, int outFd, const termios& saved, std::string_view restoreBytes);

// Does the restore once after each arming; later calls do nothing. Safe in
// a signal handler: no allocation, only write(2) and tcsetattr(3).
void restoreTerminal();

}  // namespace dos
