#pragma once
// The signals that end the program: Ctrl+C, SIGTERM, SIGHUP, SIGQUIT, a
// reader that has gone (SIGPIPE), the crashes, and every other one whose
// default action ends the process (SIGALRM, SIGUSR1, ...). What must be
// undone before it ends (the terminal's modes or colours, a temporary link,
// an output's new file) is undone by a routine registered here.

namespace dos {

// Runs in the signal handler, once per signal: async-signal-safe only.
using EndingRoutine = void (*)();

// Installs the handlers on first use and adds routine (once, however often
// it is registered). A signal the program was started to ignore (nohup)
// stays ignored; the others run every routine and then end the program as
// they would have without the handler.
void runOnEndingSignal(EndingRoutine routine);

}  // namespace dos
