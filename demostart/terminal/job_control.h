#pragma once
// Stopping with the terminal given back: SIGTSTP (Ctrl+Z), SIGTTIN and
// SIGTTOU restore the terminal as an ending signal does, then stop the
// program; SIGCONT is turned into something poll(2) can wait for, so that
// the terminal back end takes the terminal back and draws the screen anew.

namespace dos {

// The read end of a pipe that becomes readable when the program was
// continued. Installs the handlers on first use.
int continueNoticeFd();

// True, once, after each SIGCONT; empties the pipe.
bool takeContinueNotice();

}  // namespace dos
