#pragma once
// The common size field, a plain decimal such as "   1.44", read and shown
// without the exact machinery of readNumber and NumberText, to the same
// double and the same text.
#include <cstdint>
#include <string_view>

namespace dos {

// A plain decimal's value and its number text, the text packed into a word
// (its bytes, at most 8, first byte lowest, then 0x00) so that the result
// comes back in registers.
struct PlainDecimal {
  static constexpr std::uint64_t kZeroText = ' ' | '0' << 8;

  // Known from the digits, long before the division has its value.
  bool isZero() const { return text == kZeroText; }

  double value;
  std::uint64_t text;  // 0 when the field is no plain decimal
};

// A field of at most 7 bytes (as every size field is) that holds blanks,
// then [+|-][digits][.digits] with at least one digit to the field's end, as
// a listing's size column does, and no negative zero. Its value is the
// digits as an integer divided by a power of ten, one correctly rounded
// division, so the double nearest to the decimal; its text is the sign
// position and the field's own digits from the first significant one to
// the fraction's last non-zero one (" 0" for zero). A field with no number
// at all (blanks, then a byte that starts none, as in "  <DIR>") reads as 0.
// Text 0 for every other field, which the exact path reads.
PlainDecimal readPlainDecimal(std::string_view field);

}  // namespace dos
