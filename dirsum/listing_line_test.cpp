/*
 * Checks the fixed-position cuts of a listing line and the match of its end line, mostly with
 * lines too short for a full field or with bytes that look like blanks but are not trimmed.
 */
#include "listing_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dos {
namespace {

TEST(ListingLine, CutsTheSizeFieldFromTheFirst21Bytes) {
  struct Case {
    std::string line;
    std::string field;
  };
  const std::vector<Case> cases = {
      {"ABC.ZIP          1.44", "   1.44"},
      {"ABC.ZIP          1.44  12-03-95  10:22", "   1.44"},
      {"ABC     12", "     12"},
      {"X  4", "X  4"},
      {"", ""},
      {"12345678901234567", "1234567"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sizeField(c.line), c.field) << c.line;
  }
  // Of 23 bytes the last two are dropped first, so the field is bytes 15 to 21, not the line's own
  // last seven.
  EXPECT_EQ(sizeField("12345678901234567890123"), "5678901");
}

TEST(ListingLine, TrimsBlanksButNotTabsFromTheNameField) {
  EXPECT_EQ(nameField("ABC.ZIP          1.44"), "ABC.ZIP");
  // The cut comes before the trim: the two leading blanks use up two of the 12 bytes, so the final
  // T is lost.
  EXPECT_EQ(nameField("  MY FILE.TXT   2"), "MY FILE.TX");
  EXPECT_EQ(nameField("ABC     12"), "ABC     12");
  EXPECT_EQ(nameField("                 2.88"), "");
  EXPECT_EQ(nameField("\tA "), "\tA");
}

TEST(ListingLine, KnowsTheTerminator) {
  for (const char* line : {"ENDE", "   ENDE  ", "ENDE "}) EXPECT_TRUE(isTerminator(line)) << line;
  for (const char* line : {"ende", "ENDE.", "END", "\tENDE", "EN DE", "", "ENDE\r"}) {
    EXPECT_FALSE(isTerminator(line)) << line;
  }
}

}  // namespace
}  // namespace dos
