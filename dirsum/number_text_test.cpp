/*
 * Checks the text NumberText builds from a double: the sign position, the choice between plain and
 * exponent form, and the rounding to 15 digits. Only the constructor from a double is used, and
 * each case compares the whole view.
 */
#include "number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

namespace dos {
namespace {

struct TextCase {
  double value;
  std::string text;
};

// Rounding to 15 digits hides binary noise: 0.1 + 0.2 is slightly above 0.3 but shows as .3.
// Negative zero takes the zero branch and loses its sign.
TEST(NumberText, WritesTheSignPositionAndAtMostFifteenDigits) {
  const std::vector<TextCase> cases = {
      {0.5, " .5"},
      {12.5, " 12.5"},
      {4.32, " 4.32"},
      {1.44 + 2.88, " 4.32"},
      {0.05, " .05"},
      {-3, "-3"},
      {0, " 0"},
      {-0.0, " 0"},
      {1.44, " 1.44"},
      {-2.5, "-2.5"},
      {1000, " 1000"},
      {0.1 + 0.2, " .3"},
      {1.0 / 3, " .333333333333333"},
      {2.0 / 3, " .666666666666667"},
      {-2.0 / 3, "-.666666666666667"},
      {123.456, " 123.456"},
      {65535, " 65535"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(NumberText(c.value).view(), c.text) << c.text;
}

// Below 1 the digits and the zeros after the point may take 15 places together. 1.5e-14 needs
// exactly 15 and stays plain; 1.5e-15 and 0.0123456789012345 need 16 and switch.
TEST(NumberText, SwitchesToTheExponentFormBeyondFifteenDigits) {
  const std::vector<TextCase> cases = {
      {999999999999999, " 999999999999999"},
      {100000000000000, " 100000000000000"},
      {1e15, " 1E+15"},
      {-1e15, "-1E+15"},
      {1.5e15, " 1.5E+15"},
      {1.5e-14, " .000000000000015"},
      {1e-15, " .000000000000001"},
      {1.5e-15, " 1.5E-15"},
      {1e-16, " 1E-16"},
      {0.123456789012345, " .123456789012345"},
      {0.0123456789012345, " 1.23456789012345E-2"},
      {1e100, " 1E+100"},
      {-1.5e-300, "-1.5E-300"},
      {DBL_MAX, " 1.79769313486232E+308"},
      {4.9406564584124654e-324, " 4.94065645841247E-324"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(NumberText(c.value).view(), c.text) << c.text;
}

// In 999999999999999.5 the carry runs through all fifteen nines, leaving the digit 1 and a raised
// exponent, hence 1E+15.
TEST(NumberText, RoundsOnTheExactValueWithASixteenthDigitOfFiveGoingUp) {
  const std::vector<TextCase> cases = {
      // 16-digit integers, exact in a double: 5 rounds up even after an even digit.
      {1234567890123445, " 1.23456789012345E+15"},
      {1234567890123444, " 1.23456789012344E+15"},
      {1234567890123446, " 1.23456789012345E+15"},
      {999999999999999.5, " 1E+15"},
      {999999999999999.25, " 999999999999999"},
      {123456789012345.6, " 123456789012346"},
      // Exactly 1.00000000000014499512...: its 16th digit is 4, though rounding
      // to 17 digits first would make it 5.
      {1.000000000000145, " 1.00000000000014"},
      {0.99999999999999994, " 1"},
      {9.9999999999999995e-6, " .00001"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(NumberText(c.value).view(), c.text) << c.text;
}

}  // namespace
}  // namespace dos
