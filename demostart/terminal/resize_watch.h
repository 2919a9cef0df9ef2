#pragma once
// SIGWINCH, turned into something poll(2) can wait for.

namespace dos {

// The read end of a pipe that becomes readable when the terminal was
// resized. Installs the handler on first use.
int resizeNoticeFd();

// True, once, after each resize; empties the pipe.
bool takeResizeNotice();

}  // namespace dos
