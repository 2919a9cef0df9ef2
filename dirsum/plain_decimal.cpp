#include "plain_decimal.h"

#include <array>
#include <bit>
#include <cstring>

#include "number_syntax.h"

namespace dos {
namespace {

// The field as one word, its byte i in bits 8i to 8i + 7, so that a field of
// 7 bytes is classified without a branch per byte. Byte 7 is always 0x00,
// which belongs to no class and so ends every run. A class is a word of
// marks: bit 8i + 7 set for each byte i of the class.
using Word = std::uint64_t;
constexpr std::size_t kMaxField = 7;
constexpr Word kOnes = 0x0101010101010101;
constexpr Word kMarks = kOnes * 0x80;
constexpr Word kLowBits = kOnes * 0x7F;
constexpr Word kLastMark = Word{1} << 63;

// The digits are read as an integer below 10^8, zeros in the place of the
// bytes after them; integers that small and these powers are exact doubles,
// so their quotient is rounded once, correctly.
constexpr std::array<double, 8> kPowersOfTen = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};

// At most 7 bytes; from two loads of four that may overlap, for the common
// field of 7 bytes.
Word load(std::string_view field) {
  const std::size_t size = field.size();
  if (size >= 4) {
    std::uint32_t head = 0;
    std::uint32_t tail = 0;
    std::memcpy(&head, field.data(), 4);
    std::memcpy(&tail, field.data() + size - 4, 4);
    return head | (Word{tail} << (8 * (size - 4)));
  }
  Word word = 0;
  for (std::size_t i = 0; i < size; ++i) word |= Word{static_cast<unsigned char>(field[i])} << (8 * i);
  return word;
}

// The bytes of x that are 0x00; exact per byte, as no sum carries into the
// next byte.
Word zeroBytes(Word x) { return ~(((x & kLowBits) + kLowBits) | x) & kMarks; }

// The bytes of x below 10.
Word bytesBelowTen(Word x) { return ~(((x & kLowBits) + kOnes * (0x80 - 10)) | x) & kMarks; }

// The bits below bit `bit` rounded down to a byte: the bytes before the one
// that `bit` marks.
Word bytesBefore(int markBit) { return (Word{1} << (markBit - 7)) - 1; }

// Eight digit values (0 to 9), one a byte, the first byte the most
// significant: the number they write, by pairs, fours, then eights.
Word eightDigits(Word values) {
  values = (values * 10 + (values >> 8)) & 0x00FF00FF00FF00FF;
  values = (values * 100 + (values >> 16)) & 0x0000FFFF0000FFFF;
  return (values * 10000 + (values >> 32)) & 0xFFFFFFFF;
}

}  // namespace

// Branches only where a field is refused: the fields of a listing mix
// integers, fractions and zeros at random, which a predictor cannot follow.
// Positions are kept as the bit that marks a byte (8i + 7).
PlainDecimal readPlainDecimal(std::string_view field) {
  static_assert(std::endian::native == std::endian::little, "a field's first byte is the word's lowest");
  if (field.size() > kMaxField) return {};
  const Word word = load(field);
  const Word x = word ^ (kOnes * '0');  // digits become their values
  const Word digits = bytesBelowTen(x);
  const Word zeros = zeroBytes(x);
  const Word points = zeroBytes(x ^ (kOnes * ('.' ^ '0')));
  const Word blanks = zeroBytes(x ^ (kOnes * (' ' ^ '0')));
  const Word numberBytes = digits | points;

  // The number runs from its first digit or point over digits and points. It
  // is taken when blanks and at most a sign come before it, one point at
  // most is in it and no digit after it (a second point, tabs, line feeds
  // and texts such as "12 34" are left to the exact path).
  const int start = std::countr_zero(numberBytes | kLastMark);
  const int end = std::countr_zero(~numberBytes & kMarks & (~Word{0} << (start - 7)));
  const Word inNumber = bytesBefore(end);
  const int signAt = std::countr_zero(~blanks & kMarks);
  const auto sign = static_cast<unsigned char>(word >> (signAt - 7));
  const bool negative = sign == '-';
  const int signWidth = (negative || sign == '+') ? 8 : 0;
  const Word pointInNumber = points & inNumber;
  const char after = static_cast<char>(word >> (end - 7));
  if ((digits & inNumber) == 0 || (digits & ~inNumber) != 0 || signAt + signWidth != start ||
      (pointInNumber & (pointInNumber - 1)) != 0 || isExponentLetter(after)) {
    return {};
  }

  // The digit values with the point (or byte 7) taken out by moving the
  // bytes before it up one: the digits followed by zeros up to byte 7, as
  // many as lie between the integer part's end and byte 7.
  const int pointAt = std::countr_zero(points | kLastMark);
  const Word values = x & ((digits >> 7) * 0xFF);
  const Word scaled = eightDigits(((values & bytesBefore(pointAt)) << 8) | (values & ~bytesBefore(pointAt)));
  if (negative && scaled == 0) return {};
  const int integerEnd = std::min(pointAt, end);
  const double magnitude = static_cast<double>(scaled) / kPowersOfTen[static_cast<unsigned>(63 - integerEnd) / 8];

  // The text runs from the first significant digit to the fraction's last
  // non-zero digit, else to the integer part's end (point dropped): the
  // highest of those digits' marks moved up a byte and of integerEnd's.
  const int textStart = std::countr_zero(~zeros & kMarks & (~Word{0} << (start - 7)));
  const Word fractionNonZero = digits & ~zeros & (~Word{0} << integerEnd << 1);
  const int textEnd = 63 - std::countl_zero((fractionNonZero << 8) | (Word{1} << integerEnd));
  const Word rest = (word >> (textStart - 7)) & ((Word{1} << std::max(textEnd - textStart, 0)) - 1);
  const Word text = scaled == 0 ? PlainDecimal::kZeroText : (rest << 8) | (negative ? '-' : ' ');
  return {std::bit_cast<double>(std::bit_cast<Word>(magnitude) | (Word{negative} << 63)), text};
}

}  // namespace dos
