#include "number_reading.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "number_syntax.h"

namespace dos {
namespace {

constexpr std::uint32_t kBasedLimit = 65536;

int digitValue(char c) {
  if (isDecimalDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The base a letter after "&" chooses, 0 when it is no base letter.
int baseOfLetter(char c) {
  switch (c) {
    case 'H':
    case 'h': return 16;
    case 'O':
    case 'o':
    case 'Q':
    case 'q': return 8;
    case 'B':
    case 'b': return 2;
    default: return 0;
  }
}

// The text after "&": its digits as a 16-bit two's-complement number.
double readBasedInteger(std::string_view text) {
  int base = 8;
  std::size_t i = 0;
  if (!text.empty() && baseOfLetter(text[0]) != 0) {
    base = baseOfLetter(text[0]);
    i = 1;
  }
  std::uint32_t value = 0;
  bool anyDigit = false;
  for (; i < text.size(); ++i) {
    int digit = digitValue(text[i]);
    if (digit < 0 || digit >= base) break;
    anyDigit = true;
    // Once past the limit the value only grows; stop adding so it cannot wrap.
    if (value < kBasedLimit) value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
  }
  if (!anyDigit || value >= kBasedLimit) return 0;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

std::size_t skipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && isDecimalDigit(text[i])) ++i;
  return i;
}

double withSign(bool negative, double magnitude) { return negative ? -magnitude : magnitude; }

// text is not empty.
std::optional<double> readDecimal(std::string_view text) {
  const bool negative = text.front() == '-';
  std::size_t i = (negative || text.front() == '+') ? 1 : 0;
  const std::size_t mantissaStart = i;
  i = skipDigits(text, i);
  bool anyDigit = i > mantissaStart;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fractionStart = i + 1;
    i = skipDigits(text, fractionStart);
    anyDigit = anyDigit || i > fractionStart;
  }
  if (!anyDigit) return withSign(negative, 0.0);

  // An exponent counts only with digits; without them reading stops at its
  // letter (exponent 0).
  std::size_t end = i;
  if (i < text.size() && isExponentLetter(text[i])) {
    std::size_t signEnd = i + 1;
    if (signEnd < text.size() && (text[signEnd] == '+' || text[signEnd] == '-')) ++signEnd;
    const std::size_t exponentEnd = skipDigits(text, signEnd);
    if (exponentEnd > signEnd) end = exponentEnd;
  }
  std::string_view accepted = text.substr(mantissaStart, end - mantissaStart);
  // from_chars knows the exponent letter only as E or e.
  std::string withE;
  if (end > i && (text[i] == 'D' || text[i] == 'd')) {
    withE = accepted;
    withE[i - mantissaStart] = 'e';
    accepted = withE;
  }

  double magnitude = 0;
  if (std::from_chars(accepted.data(), accepted.data() + accepted.size(), magnitude).ec ==
      std::errc::result_out_of_range) {
    // from_chars reports an underflow as it does an overflow; strtod (in the
    // C locale, which the program never changes) tells them apart.
    if (std::isinf(std::strtod(std::string(accepted).c_str(), nullptr))) return std::nullopt;
    magnitude = 0;
  }
  return withSign(negative, magnitude);
}

}  // namespace

std::optional<double> readNumber(std::string_view text) {
  while (!text.empty() && isSkipped(text.front())) text.remove_prefix(1);
  if (text.empty()) return 0.0;
  if (text.front() == '&') return readBasedInteger(text.substr(1));
  return readDecimal(text);
}

}  // namespace dos
