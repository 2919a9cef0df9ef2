#include "listing_line.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace dos {
namespace {

constexpr std::size_t kSizeFieldEnd = 21;
constexpr std::size_t kSizeFieldWidth = 7;
constexpr std::size_t kNameFieldWidth = 12;

// Only the blank 0x20 is trimmed, never tabs.
std::string_view trimBlanks(std::string_view text) {
  std::size_t first = 0;
  std::size_t end = text.size();
  while (first < end && text[first] == ' ') ++first;
  while (end > first && text[end - 1] == ' ') --end;
  return {text.data() + first, end - first};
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

// The name field of a line that has all 12 bytes of it, from two words that
// overlap: its first and last non-blank byte without a loop, whose length
// the predictor could not guess.
std::string_view trimmedNameField(std::string_view line) {
  static_assert(std::endian::native == std::endian::little, "a line's first byte is the word's lowest");
  std::uint64_t head = 0;
  std::uint64_t tail = 0;
  std::memcpy(&head, line.data(), 8);
  std::memcpy(&tail, line.data() + kNameFieldWidth - 8, 8);
  const std::uint32_t nonBlank = nonBlankBits(head) | nonBlankBits(tail) << (kNameFieldWidth - 8);
  if (nonBlank == 0) return {};
  const int first = std::countr_zero(nonBlank);
  const int end = 32 - std::countl_zero(nonBlank);
  return {line.data() + first, static_cast<std::size_t>(end - first)};
}

}  // namespace

// Listing lines are long: on that guess the field's bytes are loaded as soon
// as the line's start is known, without waiting for its end to be found.
std::string_view sizeField(std::string_view line) {
  if (line.size() >= kSizeFieldEnd) [[likely]] return line.substr(kSizeFieldEnd - kSizeFieldWidth, kSizeFieldWidth);
  return line.substr(line.size() - std::min(line.size(), kSizeFieldWidth));
}

std::string_view nameField(std::string_view line) {
  if (line.size() >= kNameFieldWidth) return trimmedNameField(line);
  return trimBlanks(line);
}

bool isTerminator(std::string_view line) { return trimBlanks(line) == "ENDE"; }

}  // namespace dos
