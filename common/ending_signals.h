#pragma once
// Clean-up before a signal ends the program: the terminal's modes given
// back, new files that a killed run must not leave behind removed.
#include <initializer_list>

namespace dos {

// A clean-up step; it runs inside a signal handler, so it may only do what
// is safe there (no allocation, no locks).
using SignalCleanup = void (*)();

// From now on each of signals first runs every clean-up step added so far,
// then goes on as it would have without them (usually ending the program
// with that signal). A signal the program was started to ignore (nohup)
// stays ignored.
void cleanUpOnSignals(std::initializer_list<int> signals, SignalCleanup cleanup);

}  // namespace dos
