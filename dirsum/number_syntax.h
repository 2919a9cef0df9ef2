#pragma once
// The bytes that the number reading tells apart, shared by its exact path and
// its fast path for plain decimals.
namespace dos {

constexpr bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

constexpr bool isExponentLetter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// Skipped before a number.
constexpr bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace dos
