#pragma once
// Turns the first line of shit.txt into the scrolling-text script shit.csi.
namespace dos {

class Console;

// The program after its start-up; returns the exit status.
int runScriptconv(Console& console);

}  // namespace dos
