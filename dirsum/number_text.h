#pragma once
// Numbers shown the way BASIC's PRINT shows a double: a sign position, at
// most 15 significant digits, the exponent form only where it must.
#include <array>
#include <cstddef>
#include <string_view>

namespace dos {

class NumberText {
 public:
  // value must be finite.
  explicit NumberText(double value);
  std::string_view view() const { return {bytes_.data(), length_}; }

 private:
  void append(char c) { bytes_[length_++] = c; }
  void appendZeros(int count);
  void appendDigits(std::string_view digits);

  std::array<char, 32> bytes_{};
  std::size_t length_ = 0;
};

}  // namespace dos
