#pragma once
// Where a line of a DOS text file ends: at the first LF or at the end of the
// text, at any length; a CR right before that end is not part of the line.
// The text ends with the file or at its first 0x1A, DOS's end-of-file mark.
#include <cstddef>
#include <string_view>

namespace dos {

struct LineSpan {
  enum class Kind {
    line,       // a line: length bytes, the next one starts at next
    endOfText,  // nothing left of the text: no line at all
    needMore,   // the line may go on past the bytes given
  };
  Kind kind = Kind::needMore;
  std::size_t length = 0;
  std::size_t next = 0;  // counted, as length is, from the line's start
};

// The next line of bytes, the text from the reading position on as far as it
// is at hand; textEnds when they reach the end of the text.
LineSpan findLine(std::string_view bytes, bool textEnds);

// Where the text ends in bytes: at the first 0x1A, else (bytes.size())
// not within them.
std::size_t textEndIn(std::string_view bytes);

}  // namespace dos
