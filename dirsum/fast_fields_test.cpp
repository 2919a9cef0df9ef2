#include "fast_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "line_file.h"
#include "listing_line.h"
#include "number_reading.h"
#include "number_text.h"
#include "test_support.h"

namespace dos {
namespace {

// The fast path on text agrees with the exact one wherever it takes it: the
// same double, bit for bit, and the same text. Returns whether it took it.
bool agreesWithExactPath(const std::string& text) {
  char out[16];
  const FastSize fast = readFastSize(text, out);
  if (fast.textEnd == nullptr) return false;
  const std::optional<double> exact = readNumber(text);
  EXPECT_TRUE(exact.has_value()) << '"' << text << '"';
  if (!exact) return true;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(fast.value), std::bit_cast<std::uint64_t>(*exact)) << '"' << text << '"';
  EXPECT_EQ(std::string_view(out, fast.textEnd), NumberText(*exact).view()) << '"' << text << '"';
  EXPECT_EQ(fast.nonZero, *exact != 0) << '"' << text << '"';
  return true;
}

struct PathCase {
  std::string text;
  bool fast;  // the fast path takes it
};

TEST(FastSizeField, ReadsAndShowsSizeFieldsAsTheExactPathDoes) {
  const std::vector<PathCase> cases = {
      // The examples of the number rules and of the listing.
      {"   1.44", true},
      {"  -2.5", true},
      {"     12", true},
      {"X  4", true},
      {"  <DIR>", true},
      {".5", true},
      {"12.5", true},
      {"4.32", true},
      {".05", true},
      {"-3", true},
      {"1000", true},
      {"123.456", true},
      {"65535", true},
      {"0.5", true},
      {"+7", true},
      {"-.25", true},
      {"5.", true},
      {"0012", true},
      {"0", true},
      {"      0", true},
      {"", true},
      {"       ", true},
      {"E5", true},
      {"X", true},
      {" \x01"
       "5",
       true},
      {".", false},
      {"+", false},
      {"-", false},
      {".E5", false},
      {"- 5", false},
      {"\r5", true},
      // A number that ends before the field does, exponents, other bases and
      // negative zeros keep the exact path.
      {"  -2.5 ", false},
      {"1 2", false},
      {"12,3", false},
      {"5x", false},
      {"5 -", false},
      {"2.5-", false},
      {"1.5\t", false},
      {std::string("5\0", 2), false},
      {"5\xB0", false},
      {"1.2.3", false},
      {"12 34", false},
      {"1.5 2", false},
      {"1D3", false},
      {"1d-2", false},
      {"2E+1", false},
      {"25e-1", false},
      {"5.D3", false},
      {".5E-1", false},
      {"1E", false},
      {"1E+", false},
      {"1Dx", false},
      {"1E999", false},
      {"&HFFFF", false},
      {"&17", false},
      {"&", false},
      {"-0", false},
      {"-0.00", false},
      {"-.0", false},
      {"\t5", false},
      {"\n5", false},
      {"\t", false},
      {"--5", false},
      {"+-5", false},
      // Boundaries: seven bytes, seven digits, zeros at either end.
      {"1234567", true},
      {"9999999", true},
      {"-999999", true},
      {"1.23456", true},
      {".000001", true},
      {"0000001", true},
      {"0.00000", true},
      {"000.000", true},
      {"1000000", true},
      {"100.000", true},
      {"10.0100", true},
      {"+.5", true},
      {"-.5", true},
      {"  +0", true},
      {"12345678", false},
      {std::string("\0"
                   "5",
                   2),
       true},
      {"\xFF"
       "5",
       true},
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(agreesWithExactPath(c.text), c.fast) << '"' << c.text << '"';
  }
}

// Every text of up to five bytes from bytes that matter to the reading.
TEST(FastSizeField, AgreesOnEveryShortTextOfNumberBytes) {
  const std::string alphabet = " 0159.-+Edx\t";
  int taken = 0;
  std::string text;
  std::function<void(std::size_t)> extend = [&](std::size_t length) {
    if (agreesWithExactPath(text)) ++taken;
    if (length == 5) return;
    for (char c : alphabet) {
      text.push_back(c);
      extend(length + 1);
      text.pop_back();
    }
  };
  extend(0);
  // Texts such as "  1.5" are taken; that the fast path takes some at all
  // is the point.
  EXPECT_GT(taken, 5000);
}

// Random plain decimals of up to seven bytes, as a listing's size fields
// are: the fast path takes each one and agrees.
TEST(FastSizeField, TakesRandomPlainDecimalsAndAgrees) {
  std::mt19937 random(16);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int i = 0; i < 200000; ++i) {
    std::string number;
    const int integerDigits = below(8);
    for (int d = 0; d < integerDigits; ++d) number += static_cast<char>('0' + below(10));
    const int room = 7 - integerDigits;
    if (room > 0 && (integerDigits == 0 || below(2) == 0)) {
      number += '.';
      const int fractionDigits = std::max(below(room), integerDigits == 0 ? 1 : 0);
      for (int d = 0; d < fractionDigits; ++d) number += static_cast<char>('0' + below(10));
    }
    if (number.size() < 7 && below(4) == 0) number.insert(0, 1, "+-"[below(2)]);
    const std::string field = std::string(7 - number.size(), ' ') + number;
    const std::optional<double> exact = readNumber(field);
    const bool negativeZero = field.find('-') != std::string::npos && exact && *exact == 0;
    EXPECT_EQ(agreesWithExactPath(field), !negativeZero) << '"' << field << '"';
  }
}

TEST(FastSizeField, DecidesZeroFromTheDigits) {
  char out[16];
  EXPECT_FALSE(readFastSize("   0.00", out).nonZero);
  EXPECT_FALSE(readFastSize("+000", out).nonZero);
  EXPECT_TRUE(readFastSize(".000001", out).nonZero);
  EXPECT_TRUE(readFastSize("  -2.5", out).nonZero);
}

// Lines of every length around the field's end: the fast cut is the rule's.
TEST(FastSizeField, CutsTheFieldAsTheRuleDoes) {
  const std::string digits = "1234567890123456789012345";
  for (std::size_t length = 0; length <= digits.size(); ++length) {
    const std::string line = digits.substr(0, length);
    EXPECT_EQ(fastSizeField(line), sizeField(line)) << length;
  }
}

// Lines with their first and last non-blank name byte anywhere in the 12:
// the fast trim agrees with the name field's rule.
TEST(FastNameField, FindsTheNameWhereverItsFirstAndLastBytesAre) {
  struct Case {
    std::string line;
    std::string name;
  };
  const std::vector<Case> cases = {
      {"A                    1", "A"},
      {"           B         1", "B"},
      {"       C             1", "C"},
      {"        D            1", "D"},
      {"ABCDEFGHIJKL         1", "ABCDEFGHIJKL"},
      {"  ABCDEFGHIJ         1", "ABCDEFGHIJ"},
      {"ABC.ZIP    X         1", "ABC.ZIP    X"},
      {"            ABC      1", ""},
      {"\x8E"
       "BER.TXT   "
       "\x9A"
       "  1",
       "\x8E"
       "BER.TXT   "
       "\x9A"},
      {std::string("N\0ME        1", 14), std::string("N\0ME", 4)},
      {"ABCDEFGHIJK", "ABCDEFGHIJK"},
      {" AB ", "AB"},
      {"   ", ""},
      {"\tA ", "\tA"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fastNameField(c.line), c.name) << '"' << c.line << '"';
    EXPECT_EQ(nameField(c.line), c.name) << '"' << c.line << '"';
  }
}

// Name lines written straight into the write buffer make the file that
// ioWriteLine makes of the name fields, the cut of an empty one included.
TEST(FastNameLine, WritesWhatIoWriteLineWritesOfTheNameField) {
  const std::vector<std::string> lines = {
      "ABC.ZIP          1.44  17-05-94  12:00",
      "  X.DAT            2  01-01-80  00:00",
      "ABCDEFGHIJKL          3",
      "           B       4.5",
      "\x8E"
      "BER.TXT   "
      "\x9A"
      "  1  02-02-90  10:10",
      "SHORT  1",
      " AB ",
      "            ABC      1",
  };
  testing_support::TempDir dir;
  const std::string old(4000, 'o');
  testing_support::writeFile(dir.file("fast"), old);
  testing_support::writeFile(dir.file("exact"), old);
  LineFile fast = ioOpenOrCreate(dir.file("fast"));
  LineFile exact = ioOpenOrCreate(dir.file("exact"));
  for (int round = 0; round < 3; ++round) {
    for (const std::string& line : lines) {
      writeFastNameLine(fast, line);
      ioWriteLine(exact, nameField(line));
    }
  }
  ASSERT_TRUE(fast.close());
  ASSERT_TRUE(exact.close());
  EXPECT_EQ(testing_support::readFile(dir.file("fast")), testing_support::readFile(dir.file("exact")));
  EXPECT_LT(testing_support::readFile(dir.file("exact")).size(), old.size());
}

}  // namespace
}  // namespace dos
