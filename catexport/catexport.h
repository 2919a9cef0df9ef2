#pragma once
// Writes records 2 to the last of katalog.lst as text blocks to spiele.txt
// and lists their titles on the screen.
namespace dos {

class Console;

// The program after its start-up; returns the exit status.
int runCatexport(Console& console);

}  // namespace dos
