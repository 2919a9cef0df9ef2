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
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Marks (0x80) on the bytes of word that are not blanks.
std::uint64_t nonBlankBytes(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kLowBits = kOnes * 0x7F;
  const std::uint64_t x = word ^ (kOnes * ' ');
  return (((x & kLowBits) + kLowBits) | x) & ~kLowBits;
}

// The name field of a line that has all 12 bytes of it, as two words that
// overlap: its first and last non-blank byte without a loop, whose length
// the predictor could not guess.
std::string_view trimmedNameField(std::string_view line) {
  static_assert(std::endian::native == std::endian::little, "a line's first byte is the word's lowest");
  std::uint64_t head = 0;
  std::uint64_t tail = 0;
  std::memcpy(&head, line.data(), 8);
  std::memcpy(&tail, line.data() + kNameFieldWidth - 8, 8);
  const std::uint64_t headMarks = nonBlankBytes(head);
  const std::uint64_t tailMarks = nonBlankBytes(tail);
  if ((headMarks | tailMarks) == 0) return {};
  // Byte positions in the field: head covers 0 to 7, tail 4 to 11.
  const int first = headMarks != 0 ? std::countr_zero(headMarks) / 8 : 4 + std::countr_zero(tailMarks) / 8;
  const int last = tailMarks != 0 ? 11 - std::countl_zero(tailMarks) / 8 : 7 - std::countl_zero(headMarks) / 8;
  return line.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1));
}

}  // namespace

std::string_view sizeField(std::string_view line) {
  std::string_view head = line.substr(0, kSizeFieldEnd);
  return head.substr(head.size() - std::min(head.size(), kSizeFieldWidth));
}

std::string_view nameField(std::string_view line) {
  if (line.size() >= kNameFieldWidth) return trimmedNameField(line);
  return trimBlanks(line);
}

bool isTerminator(std::string_view line) { return trimBlanks(line) == "ENDE"; }

}  // namespace dos
