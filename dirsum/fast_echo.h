#pragma once
// dirsum's fast path for the echo: a listing line that is plain (printable
// ASCII, as most are) found, tested and copied to the screen in one pass
// over its bytes, where the line reader's search and the console's copy
// pass over them in turn. bench/README.md has the figures;
// bench/dirsum_bench.sh guards it.
#include <cstddef>
#include <string_view>

namespace dos {

// The longest line taken, so that its copy fits the console's room.
inline constexpr std::size_t kLongestPlainLine = 4096;
// What a plain line takes of the room at out: its longest and a line break.
inline constexpr std::size_t kPlainLineRoom = kLongestPlainLine + 1;

struct PlainLine {
  std::size_t length;  // of the line
  std::size_t next;    // where the line after it starts; 0 for no plain line
};

// The line at the start of `ahead` (ioTextAhead) when it is printable ASCII
// up to an LF or a CR LF among those bytes and at most kLongestPlainLine
// long: copied to out with "\n" behind it, as the console shows it, with
// its length and its end as the line rule gives them. Any other line is
// left to the rules: next is 0, and out holds anything.
PlainLine copyPlainLine(std::string_view ahead, char* out);

}  // namespace dos
