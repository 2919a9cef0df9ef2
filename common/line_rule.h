#pragma once
// Where a line of a DOS text file ends: at the first LF, 0x1A or the end of
// the file, whichever comes first, at any length. A CR right before that
// end is not part of the line; a 0x1A ends the text.
#include <cstddef>
#include <string_view>

namespace dos {

struct LineSpan {
  enum class Kind {
    line,       // a line: length bytes, the next one starts at next
    endOfText,  // at a 0x1A or with nothing left: no line at all
    needMore,   // the line may go on past the bytes given
  };
  Kind kind = Kind::needMore;
  std::size_t length = 0;
  std::size_t next = 0;  // counted, as length is, from the line's start
};

// The next line of bytes, the file from the reading position on as far as
// it is at hand; toEndOfFile when they reach the end of the file.
LineSpan findLine(std::string_view bytes, bool toEndOfFile);

}  // namespace dos
