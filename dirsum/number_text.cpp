#include "number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace dos {
namespace {

constexpr int kSignificant = 15;
// The exact decimal value of a double has at most 767 significant digits.
constexpr int kExactPrecision = 767;
constexpr std::size_t kExactLength = 800;

// A positive value as 0.d1…dp × 10^exponent, rounded to at most 15
// significant digits, without trailing zeros.
struct Decimal {
  std::array<char, kSignificant> digits{};
  int count = 0;
  int exponent = 0;
};

// to_chars' scientific form "d.ddde+XX" (or "de+XX") of magnitude; without
// a precision the shortest that reads back as the same double.
std::string_view scientific(std::array<char, kExactLength>& buffer, double magnitude, int precision = -1) {
  char* first = buffer.data();
  char* last = first + buffer.size();
  char* end = precision < 0 ? std::to_chars(first, last, magnitude, std::chars_format::scientific).ptr
                            : std::to_chars(first, last, magnitude, std::chars_format::scientific, precision).ptr;
  return {first, static_cast<std::size_t>(end - first)};
}

// Digit k (from 1) of a scientific form whose 'e' is at index e; '0' past the end.
char digitAt(std::string_view text, std::size_t e, int k) {
  if (k == 1) return text[0];
  auto index = static_cast<std::size_t>(k);  // digit 2 follows the point
  return index < e ? text[index] : '0';
}

Decimal decimalOf(double magnitude) {
  std::array<char, kExactLength> buffer;
  std::string_view text = scientific(buffer, magnitude);
  std::size_t e = text.rfind('e');
  // Every decimal of at most 15 digits reads back as a normal double of its
  // own, so a shortest form that short is already the nearest 15-digit
  // decimal. Others are rounded from the exact value, where a 16th digit of
  // 5 always rounds up.
  if (e > static_cast<std::size_t>(kSignificant) + 1 || !std::isnormal(magnitude)) {
    text = scientific(buffer, magnitude, kExactPrecision);
    e = text.rfind('e');
  }
  Decimal d;
  std::string_view exponentText = text.substr(e + 1);
  if (exponentText.front() == '+') exponentText.remove_prefix(1);
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), d.exponent);
  d.exponent += 1;
  for (int k = 1; k <= kSignificant; ++k) d.digits[static_cast<std::size_t>(k - 1)] = digitAt(text, e, k);
  d.count = kSignificant;
  if (digitAt(text, e, kSignificant + 1) >= '5') {
    int i = kSignificant - 1;
    for (; i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9'; --i) d.digits[static_cast<std::size_t>(i)] = '0';
    if (i >= 0) {
      ++d.digits[static_cast<std::size_t>(i)];
    } else {
      d.digits[0] = '1';
      d.exponent += 1;
    }
  }
  while (d.digits[static_cast<std::size_t>(d.count - 1)] == '0') --d.count;
  return d;
}

}  // namespace

NumberText::NumberText(double value) {
  if (value == 0) {
    append(' ');
    append('0');
    return;
  }
  append(value < 0 ? '-' : ' ');
  const Decimal d = decimalOf(std::fabs(value));
  const std::string_view digits(d.digits.data(), static_cast<std::size_t>(d.count));
  const int p = d.count;
  const int e = d.exponent;
  if (e >= p && e <= kSignificant) {
    appendDigits(digits);
    appendZeros(e - p);
  } else if (e < p && p - e <= kSignificant && e > 0) {
    appendDigits(digits.substr(0, static_cast<std::size_t>(e)));
    append('.');
    appendDigits(digits.substr(static_cast<std::size_t>(e)));
  } else if (e < p && p - e <= kSignificant) {
    append('.');
    appendZeros(-e);
    appendDigits(digits);
  } else {
    append(digits[0]);
    if (p > 1) {
      append('.');
      appendDigits(digits.substr(1));
    }
    append('E');
    append(e - 1 >= 0 ? '+' : '-');
    char* end = std::to_chars(bytes_.data() + length_, bytes_.data() + bytes_.size(), std::abs(e - 1)).ptr;
    length_ = static_cast<std::size_t>(end - bytes_.data());
  }
}

void NumberText::appendZeros(int count) {
  for (int i = 0; i < count; ++i) append('0');
}

void NumberText::appendDigits(std::string_view digits) {
  for (char c : digits) append(c);
}

}  // namespace dos
