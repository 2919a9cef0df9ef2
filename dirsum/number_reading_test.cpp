/*
 * Pins readNumber down with tables of texts and the exact doubles they must give. Decimals, the
 * sign of zero, based integers and values out of range are tested apart, because each takes its
 * own way through the reader or needs its own check.
 */
#include "number_reading.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

namespace dos {
namespace {

struct ReadCase {
  std::string text;
  double value;
};

TEST(ReadNumber, ReadsDecimalsUpToTheFirstByteThatDoesNotFit) {
  // The smallest positive double is about 4.94e-324: 2e-324 lies below half of it and rounds to 0,
  // 3e-324 lies above half and rounds up to it.
  const std::vector<ReadCase> cases = {
      {"   1.44", 1.44},
      {"  -2.5 ", -2.5},
      {"     12", 12},
      {"+7", 7},
      {"\t\n 3", 3},
      {".5", 0.5},
      {"-.25", -0.25},
      {"5.", 5},
      {"1 2", 1},
      {"12,3", 12},
      {"1.2.3", 1.2},
      {"0012", 12},
      {"1D3", 1000},
      {"1d-2", 0.01},
      {"2E+1", 20},
      {"25e-1", 2.5},
      {"5.D3", 5000},
      {".5E-1", 0.05},
      {"1E", 1},
      {"1E+", 1},
      {"1Dx", 1},
      {"1E 5", 1},
      {"", 0},
      {"       ", 0},
      {".", 0},
      {"+", 0},
      {"-", 0},
      {"X  4", 0},
      {"  <DIR>", 0},
      {"E5", 0},
      {".E5", 0},
      {"- 5", 0},
      {"\r5", 0},
      {"1E-999", 0},
      {"2e-324", 0},
      {"3e-324", 4.9406564584124654e-324},
      {"1D308", 1e308},
      {"1.7976931348623158e308", DBL_MAX},
      // Correctly rounded, where digit-by-digit arithmetic goes astray.
      {"9007199254740993", 9007199254740992.0},
      {"2.2250738585072011e-308", 2.2250738585072011e-308},
      {"0.1", 0.1},
      {"123456789012345678901234567890", 1.2345678901234568e29},
  };
  for (const ReadCase& c : cases) {
    std::optional<double> value = readNumber(c.text);
    // Ends the test on nullopt, since the next line dereferences the value.
    ASSERT_TRUE(value.has_value()) << c.text;
    // Compared exactly, as the rounding itself is under test; == takes -0 for 0, so the sign of
    // zero has a test of its own.
    EXPECT_EQ(*value, c.value) << c.text;
  }
}

TEST(ReadNumber, KeepsTheSignOfZero) {
  EXPECT_TRUE(std::signbit(*readNumber("-0")));
  EXPECT_TRUE(std::signbit(*readNumber("-1E-999")));
  EXPECT_FALSE(std::signbit(*readNumber("0")));
}

// &HFFFF is 65535, which as a 16-bit signed value is -1; &18 stops at the 8, no octal digit, and
// gives 1.
TEST(ReadNumber, ReadsBasedIntegersAsSixteenBitTwosComplement) {
  const std::vector<ReadCase> cases = {
      {"&HFFFF", -1},
      {"&hffff", -1},
      {"&H7FFF", 32767},
      {"&H8000", -32768},
      {"&Hfg", 15},
      {"&O17", 15},
      {"&o17", 15},
      {"&Q17", 15},
      {"&q17", 15},
      {"&17", 15},
      {"&18", 1},
      {"&177777", -1},
      {"&B101", 5},
      {"&b102", 2},
      {"  &H10", 16},
      {"&H0", 0},
      // No digit, or a value of 65536 or more, reads as 0.
      {"&", 0},
      {"&H", 0},
      {"&8", 0},
      {"& H1", 0},
      {"&H10000", 0},
      {"&200000", 0},
      {"&B10000000000000000", 0},
      {"&HFFFFFFFFFFFFFFFFFFFF", 0},
      {"&H100000001", 0},  // beyond 32 bits: no wrap-around
  };
  for (const ReadCase& c : cases) {
    std::optional<double> value = readNumber(c.text);
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(*value, c.value) << c.text;
  }
}

// 1.7976931348623159e308 differs from the accepted text for DBL_MAX only in its last digit, yet
// already rounds past the range.
TEST(ReadNumber, RefusesValuesBeyondTheDoubleRange) {
  for (const char* text : {"1E999", "-1E999", "1.8E308", "1.7976931348623159e308", "1D400"}) {
    EXPECT_FALSE(readNumber(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace dos
