#include "fast_fields.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "line_file.h"
#include "listing_line.h"
#include "number_syntax.h"

namespace dos {
namespace {

// The field as one word, its byte i in bits 8i to 8i + 7; byte 7 is always
// 0x00, which belongs to no class and so ends every run. A class is a word
// with all bits of each of its bytes set, and a position is 8 times the
// byte's index, the shift that brings the byte down.
using Word = std::uint64_t;
constexpr std::size_t kMaxField = 7;
constexpr int kLastByte = 56;
constexpr Word kLastByteBits = Word{0xFF} << kLastByte;

// The classes are found by the vector unit, beside the integer work.
using Bytes = std::uint8_t __attribute__((vector_size(16)));
using Words = std::uint64_t __attribute__((vector_size(16)));

// The digits are read as an integer below 10^8, zeros in the place of the
// bytes after them; integers that small and these powers are exact doubles,
// so their quotient is rounded once, correctly.
constexpr std::array<double, 8> kPowersOfTen = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};

// At most 7 bytes; the common field of 7 from two loads of four that
// overlap by one.
Word load(std::string_view field) {
  if (field.size() == kMaxField) {
    std::uint32_t head = 0;
    std::uint32_t tail = 0;
    std::memcpy(&head, field.data(), 4);
    std::memcpy(&tail, field.data() + 3, 4);
    return head | (Word{tail} << 24);
  }
  Word word = 0;
  for (std::size_t i = 0; i < field.size(); ++i) word |= Word{static_cast<unsigned char>(field[i])} << (8 * i);
  return word;
}

// The low eight lanes of a comparison, as a class.
Word lowLanes(Bytes lanes) { return std::bit_cast<Words>(lanes)[0]; }

// The bits of the bytes before position `at`.
Word bytesBefore(int at) { return (Word{1} << at) - 1; }

// A field whose first byte after the blanks is c holds no number at all
// ("  <DIR>", a blank field): reading stops there, at 0.
bool startsNoNumber(char c) {
  return !(isDecimalDigit(c) || c == '.' || c == '+' || c == '-' || c == '&' || isSkipped(c));
}

// The text of a field with no number at all.
constexpr Word kZeroText = ' ' | '0' << 8;

// The text, packed into a word (first byte lowest, then 0x00), at out.
FastSize written(double value, Word text, char* out) {
  std::memcpy(out, &text, sizeof text);
  const auto length = static_cast<std::size_t>(8 - std::countl_zero(text) / 8);
  return {value, text != kZeroText, out + length};
}

// Eight digit values (0 to 9), one a byte, the first byte the most
// significant: the number they write, by pairs, fours, then eights.
Word eightDigits(Word values) {
  values = (values * 10 + (values >> 8)) & 0x00FF00FF00FF00FF;
  values = (values * 100 + (values >> 16)) & 0x0000FFFF0000FFFF;
  return (values * 10000 + (values >> 32)) & 0xFFFFFFFF;
}

// One bit for each byte of word that is not a blank, byte i in bit i.
std::uint32_t nonBlankBits(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kLowBits = kOnes * 0x7F;
  const std::uint64_t x = word ^ (kOnes * ' ');
  const std::uint64_t marks = (((x & kLowBits) + kLowBits) | x) & ~kLowBits;
  // Each byte's mark moved into the top byte, byte i to bit 56 + i.
  return static_cast<std::uint32_t>(((marks >> 7) * 0x0102040810204080) >> 56);
}

}  // namespace

// One branch, where a field is refused: the fields of a listing mix
// integers, fractions and zeros at random, which a predictor cannot follow.
FastSize readFastSize(std::string_view field, char* out) {
  static_assert(std::endian::native == std::endian::little, "a field's first byte is the word's lowest");
  if (field.size() > kMaxField) return {0.0, false, nullptr};
  const Word word = load(field);
  const auto bytes = std::bit_cast<Bytes>(Words{word, 0});
  const Word digits = lowLanes(bytes - '0' < 10);
  const Word zeros = lowLanes(bytes == '0');
  const Word points = lowLanes(bytes == '.');
  const Word blanks = lowLanes(bytes == ' ');
  const Word numberBytes = digits | points;

  // The number runs from its first digit or point to the field's end, as
  // in a listing's size column; it is taken when blanks and at most a sign
  // come before it and one point at most is in it. Numbers that end before
  // the field does, and tabs and line feeds before them, are left to the
  // exact path.
  const int end = static_cast<int>(field.size()) * 8;
  const Word inField = bytesBefore(end);
  const int start = std::countr_zero(numberBytes | kLastByteBits);
  const int signAt = std::countr_zero(~blanks);
  const auto sign = static_cast<unsigned char>(word >> signAt);
  const bool negative = sign == '-';
  const int signWidth = (negative | (sign == '+')) ? 8 : 0;
  const Word pointMarks = points & 0x0101010101010101;  // a bit a byte

  // Refused on the bytes' classes alone, long before the value is known, so
  // that a wrong guess of this branch costs little.
  if (((numberBytes | bytesBefore(start)) != inField) | (digits == 0) | (signAt + signWidth != start) |
      ((pointMarks & (pointMarks - 1)) != 0) | (negative & ((digits & ~zeros) == 0))) {
    return startsNoNumber(static_cast<char>(sign)) ? written(0.0, kZeroText, out) : FastSize{0.0, false, nullptr};
  }

  // The digit values with the point (or byte 7) taken out by moving the
  // bytes before it up one: the digits followed by zeros up to byte 7, as
  // many as lie between the integer part's end and byte 7.
  const int pointAt = std::countr_zero(points | kLastByteBits);
  const Word values = (word ^ 0x3030303030303030) & digits;  // digits become their values
  const Word scaled = eightDigits(((values & bytesBefore(pointAt)) << 8) | (values & ~bytesBefore(pointAt)));
  const int integerEnd = std::min(pointAt, end);
  const double magnitude =
      static_cast<double>(scaled) / kPowersOfTen[static_cast<unsigned>(kLastByte - integerEnd) / 8];

  // The text runs from the first significant digit to the fraction's last
  // non-zero digit, else to the integer part's end (point dropped): the
  // highest of those digits moved up a byte, or byte integerEnd. Zero has
  // no such digit, and its text is " 0".
  const int textStart = std::countr_zero(~zeros & (~Word{0} << start));
  const Word fractionNonZero = digits & ~zeros & (~Word{0} << integerEnd << 8);
  const int textEnd = (63 - std::countl_zero((fractionNonZero << 8) | (Word{0xFF} << integerEnd))) & ~7;
  const Word rest = (word >> textStart) & bytesBefore(std::max(textEnd - textStart, 0));
  const Word signPosition = negative ? Word{'-'} : Word{' '};
  const Word text = (rest << 8) | signPosition | (Word{scaled == 0} * ('0' << 8));
  return written(std::bit_cast<double>(std::bit_cast<Word>(magnitude) | (Word{negative} << 63)), text, out);
}

// Listing lines are long: on that guess the field's bytes are loaded as soon
// as the line's start is known, without waiting for its end to be found.
std::string_view fastSizeField(std::string_view line) {
  constexpr std::size_t kEnd = 21;
  constexpr std::size_t kWidth = 7;
  if (line.size() >= kEnd) [[likely]]
    return line.substr(kEnd - kWidth, kWidth);
  return sizeField(line);
}

// From two words that overlap: the first and last non-blank byte of the
// field without a loop, whose length the predictor could not guess.
std::string_view fastNameField(std::string_view line) {
  constexpr std::size_t kWidth = 12;
  if (line.size() < kWidth) return nameField(line);
  std::uint64_t head = 0;
  std::uint64_t tail = 0;
  std::memcpy(&head, line.data(), 8);
  std::memcpy(&tail, line.data() + kWidth - 8, 8);
  const std::uint32_t nonBlank = nonBlankBits(head) | nonBlankBits(tail) << (kWidth - 8);
  if (nonBlank == 0) return {};
  const int first = std::countr_zero(nonBlank);
  const int end = 32 - std::countl_zero(nonBlank);
  return {line.data() + first, static_cast<std::size_t>(end - first)};
}

// The copy of a whole word, whatever the name's length, spares a copy
// whose length a predictor cannot guess. An empty name also cuts the file.
void writeFastNameLine(LineFile& file, std::string_view line) {
  constexpr std::size_t kCopy = 16;
  const std::string_view name = fastNameField(line);
  if (name.empty() || !file.isOpen() || line.size() - static_cast<std::size_t>(name.data() - line.data()) < kCopy) {
    ioWriteLine(file, name);
    return;
  }
  char* out = lineRoom(file);
  std::memcpy(out, name.data(), kCopy);
  std::memcpy(out + name.size(), "\r\n", 2);
  linesWritten(file, out + name.size() + 2);
}

}  // namespace dos
