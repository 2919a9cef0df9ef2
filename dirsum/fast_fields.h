#pragma once
// dirsum's fast path, the two fields of a listing line: each cut as
// listing_line.h cuts it, the name without a loop and its line written
// straight into the names' buffer; and the common size field, a plain
// decimal such as "   1.44", read and shown without the exact machinery of
// readNumber and NumberText, to the same double and the same text.
// bench/README.md has the reasons and their figures; bench/dirsum_bench.sh
// guards them.
#include <string_view>

namespace dos {

class LineFile;

// sizeField(line).
std::string_view fastSizeField(std::string_view line);

// nameField(line).
std::string_view fastNameField(std::string_view line);

// ioWriteLine(file, nameField(line)), a name that is not empty written
// straight into the file's write buffer in one copy of fixed size where the
// line holds the bytes for it.
void writeFastNameLine(LineFile& file, std::string_view line);

struct FastSize {
  double value;
  // Known from the digits, long before the division has the value.
  bool nonZero;
  // The end of the number text written, nullptr when the field is no
  // plain decimal.
  char* textEnd;
};

// A field of at most 7 bytes (as every size field is) that holds blanks,
// then [+|-][digits][.digits] with at least one digit to the field's end, as
// a listing's size column does, and no negative zero. Its value is the
// digits as an integer divided by a power of ten, one correctly rounded
// division, so the double nearest to the decimal; its number text, written
// at out (8 bytes, whatever its length), is the sign position and the
// field's own digits from the first significant one to the fraction's last
// non-zero one (" 0" for zero). A field with no number at all (blanks, then
// a byte that starts none, as in "  <DIR>") reads as 0. Every other field
// is left to the exact path: textEnd is nullptr, and out holds anything.
FastSize readFastSize(std::string_view field, char* out);

}  // namespace dos
