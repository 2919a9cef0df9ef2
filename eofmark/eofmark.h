#pragma once
// Writes DOS's end-of-file mark, 0x1A CR LF, over the first three bytes of a file.
#include <string_view>

namespace dos {

class Console;

// The program after its start-up; returns the exit status.
int runEofmark(std::string_view commandTail, Console& console);

}  // namespace dos
