/*
 * Packs dates and times as DOS directory entries hold them and checks the display texts made from
 * these and from attribute bytes.
 */
#include "entry_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace dos {
namespace {

std::uint16_t packedDate(int year, int month, int day) {
  // Years count from 1980 in seven bits, which end at 2107: 3 March 1995 is 15 * 512 + 3 * 32 + 3
  // = 7779.
  return static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

std::uint16_t packedTime(int hour, int minute, int second) {
  // Seconds are halved to fit five bits, so 30 is stored as 15.
  return static_cast<std::uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

TEST(EntryTexts, DateAsDayMonthYear) {
  EXPECT_EQ(ioDateText(packedDate(1995, 3, 3)), "03.03.95");
  EXPECT_EQ(ioDateText(packedDate(2003, 7, 9)), "09.07.03");
  EXPECT_EQ(ioDateText(packedDate(1980, 1, 1)), "01.01.80");
  EXPECT_EQ(ioDateText(packedDate(2107, 12, 31)), "31.12.07");
  EXPECT_EQ(ioDateText(packedDate(2000, 10, 25)), "25.10.00");
}

TEST(EntryTexts, TimeWithoutSeconds) {
  EXPECT_EQ(ioTimeText(packedTime(14, 5, 30)), "14:05");
  EXPECT_EQ(ioTimeText(packedTime(0, 0, 0)), "00:00");
  EXPECT_EQ(ioTimeText(packedTime(23, 59, 58)), "23:59");
}

TEST(EntryTexts, AttributesInTheOrderHiddenSystemReadOnlyArchive) {
  struct Case {
    std::uint8_t attributes;
    std::string text;
  };
  // 33 is read-only plus archive; 16, the directory bit, has no letter and shows as four dots.
  const std::vector<Case> cases = {
      {0, "...."}, {33, "..RA"}, {6, "HS.."},  {32, "...A"},   {1, "..R."},
      {2, "H..."}, {4, ".S.."},  {16, "...."}, {0x3F, "HSRA"},
  };
  for (const Case& c : cases) EXPECT_EQ(ioAttrText(c.attributes), c.text) << int(c.attributes);
}

}  // namespace
}  // namespace dos
