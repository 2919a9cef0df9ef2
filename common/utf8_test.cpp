#include "utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dos {
namespace {

constexpr char32_t kNone = 0xFFFFFFFF;

TEST(DecodeUtf8, TakesTheShortestFormsOnlyAndTheLongestValidStartOfAnythingElse) {
  struct Case {
    std::string bytes;
    std::size_t length;
    char32_t codePoint;  // kNone: not UTF-8
  };
  const std::vector<Case> cases = {
      {"A", 1, 'A'},
      {std::string(1, '\0'), 1, 0},
      {"\x7F", 1, 0x7F},
      {"\xC2\x80", 2, 0x80},
      {"\xC3\xA9x", 2, 0xE9},
      {"\xDF\xBF", 2, 0x7FF},
      {"\xE0\xA0\x80", 3, 0x800},
      {"\xE2\x98\xBA", 3, 0x263A},
      {"\xED\x9F\xBF", 3, 0xD7FF},
      {"\xEE\x80\x80", 3, 0xE000},
      {"\xEF\xBF\xBF", 3, 0xFFFF},
      {"\xF0\x90\x80\x80", 4, 0x10000},
      {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
      // Not UTF-8: continuation bytes alone, overlong forms, surrogates,
      // beyond U+10FFFF, leads that no character has.
      {"\x80", 1, kNone},
      {"\xBF", 1, kNone},
      {"\xC0\xAF", 1, kNone},
      {"\xC1\xBF", 1, kNone},
      {"\xE0\x9F\xBF", 1, kNone},
      {"\xED\xA0\x80", 1, kNone},
      {"\xF0\x8F\xBF\xBF", 1, kNone},
      {"\xF4\x90\x80\x80", 1, kNone},
      {"\xF5\x80\x80\x80", 1, kNone},
      {"\xFF", 1, kNone},
      // A byte that cannot continue ends the character before it.
      {"\xC3"
       "A",
       1, kNone},
      {"\xE2\x98"
       "A",
       2, kNone},
      {"\xF0\x9F\x98"
       "A",
       3, kNone},
      // Cut short: more bytes may still complete it.
      {"\xC3", 0, kNone},
      {"\xE2\x98", 0, kNone},
      {"\xF0\x9F\x98", 0, kNone},
  };
  for (const Case& c : cases) {
    const Utf8Char decoded = decodeUtf8(c.bytes);
    EXPECT_EQ(decoded.length, c.length) << testing::PrintToString(c.bytes);
    EXPECT_EQ(decoded.codePoint.value_or(kNone), c.codePoint) << testing::PrintToString(c.bytes);
  }
}

TEST(IsValidUtf8, NeedsEveryCharacterWholeAndValid) {
  EXPECT_TRUE(isValidUtf8(""));
  EXPECT_TRUE(isValidUtf8("caf\xC3\xA9.lmp"));
  EXPECT_TRUE(isValidUtf8("\xF0\x9F\x98\x80"));
  EXPECT_FALSE(isValidUtf8("caf\xE9.lmp"));
  EXPECT_FALSE(isValidUtf8("caf\xC3"));
  EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));
}

}  // namespace
}  // namespace dos
