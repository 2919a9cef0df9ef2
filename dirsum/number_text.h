#pragma once
// Numbers shown the way BASIC's PRINT shows a double: a sign position, at
// most 15 significant digits, the exponent form only where it must.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace dos {

class NumberText {
 public:
  // value must be finite.
  explicit NumberText(double value);
  // A text already in number text form, of 1 to 8 bytes, packed into a word
  // with its first byte lowest and 0x00 after it: the fast path builds it in
  // a register.
  explicit NumberText(std::uint64_t packed)
      : length_(static_cast<std::size_t>(8 - std::countl_zero(packed) / 8)) {
    // The blank behind the text goes in the same store: read back soon in
    // one piece, the text must not come from two stores.
    packed |= length_ < 8 ? std::uint64_t{' '} << (8 * length_) : 0;
    std::memcpy(bytes_.data(), &packed, sizeof packed);
  }
  std::string_view view() const { return {bytes_.data(), length_}; }
  // The text and one blank, as the echo of an entry size shows it.
  std::string_view followedByBlank() const { return {bytes_.data(), length_ + 1}; }

 private:
  static constexpr std::array<char, 32> kBlanks = [] {
    std::array<char, 32> blanks{};
    blanks.fill(' ');
    return blanks;
  }();

  void append(char c) { bytes_[length_++] = c; }
  void appendZeros(int count);
  void appendDigits(std::string_view digits);

  // Blanks behind the text, for followedByBlank.
  std::array<char, 32> bytes_ = kBlanks;
  std::size_t length_ = 0;
};

}  // namespace dos
