/*
 * Compares the size mask and the 52-column line, character by character, with texts written out in
 * full.
 */
#include "info_line.h"

#include <gtest/gtest.h>

namespace dos {
namespace {

TEST(SizeMaskText, RightAlignsGroupedDigitsAndMarksAnOverflow) {
  const std::pair<std::uint32_t, std::string> cases[] = {
      {0, "         0 byt"},           {1234, "     1,234 byt"},
      {1234567, " 1,234,567 byt"},     {12345, "    12,345 byt"},
      {99999999, "99,999,999 byt"},    {100000000, "%100,000,000 byt"},
      {123456789, "%123,456,789 byt"}, {4294967295u, "%4,294,967,295 byt"},
  };
  for (const auto& [size, text] : cases) EXPECT_EQ(sizeMaskText(size), text);
}

TEST(InfoLine, PlacesEveryFieldInItsColumns) {
  EXPECT_EQ(infoLine({"DEMO1.LMP", 12345, "03.03.95", "14:05", "...A"}),
            " DEMO1.LMP        12,345 byt  03.03.95  14:05h ...A ");
}

TEST(InfoLine, LetsTheDateCoverAnOverlongSizeAndKeepsFiftyTwoCharacters) {
  // The size text has 18 characters and starts in column 15, so it would reach column 32; the date
  // starts in column 31 and covers its last two, "yt".
  const std::string line = infoLine({"BIG.LMP", 4294967295u, "31.12.07", "23:59", "HSRA"});
  EXPECT_EQ(line.size(), kInfoLineWidth);
  EXPECT_EQ(line, " BIG.LMP      %4,294,967,295 b31.12.07  23:59h HSRA ");
}

}  // namespace
}  // namespace dos
