/*
 * Checks winDrawBox cell by cell against a patterned screen, where a stray write shows up. BoxTest
 * paints the pattern before each test, and backgroundCell later tells what an untouched cell must
 * still hold. The frame tests compare with characters written out here, and ShadowTest scans the
 * whole screen once for each ShadowCase in the list near the end.
 */
#include "boxes.h"

#include <array>

#include "toolkit_fixture.h"

namespace dos {
namespace {

// Every cell different: characters by position, all sixteen backgrounds along the row.
Cell backgroundCell(int row, int col) {
  // Row 1, column 1 gives 'd' (81 % 26 is 3) with attribute 0x2A. The low half is 0xA throughout,
  // which neither 0x07 nor a half-block shadow has, so a shaded cell always differs from the
  // pattern.
  return Cell{static_cast<std::uint8_t>('a' + (row * 80 + col) % 26),
              static_cast<std::uint8_t>(((row + col) % 16) << 4 | 0x0A)};
}

void fillBackground() {
  for (int r = 1; r <= ptScreenRows(); ++r) {
    for (int c = 1; c <= 80; ++c) screenPut(r, c, backgroundCell(r, c));
  }
}

class BoxTest : public ToolkitFixture {
 protected:
  void SetUp() override {
    ToolkitFixture::SetUp();
    // Comes after the base set-up, so that the pattern is what the test finds on the screen.
    fillBackground();
  }
};

TEST_F(BoxTest, SingleLineFrameWithoutFillLeavesTheInnerCells) {
  // Covers rows 5 to 8 and columns 10 to 15, which leaves rows 6 and 7, columns 11 to 14, as the
  // inside.
  winDrawBox(5, 10, 4, 6, 0x73, 1, 0, 0);
  EXPECT_EQ(screenText(5, 10, 6), "\xDA\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(screenText(6, 10, 1) + screenText(6, 15, 1), "\xB3\xB3");
  EXPECT_EQ(screenText(8, 10, 6), "\xC0\xC4\xC4\xC4\xC4\xD9");
  for (int r = 5; r <= 8; ++r) {
    for (int c = 10; c <= 15; ++c) {
      const bool inner = r > 5 && r < 8 && c > 10 && c < 15;
      if (inner) {
        EXPECT_EQ(screenCell(r, c), backgroundCell(r, c)) << r << "," << c;
      } else {
        EXPECT_EQ(screenCell(r, c).attr, 0x73) << r << "," << c;
      }
    }
  }
  // The nearest cells right of and below the box: with shadow 0 nothing outside the frame may
  // change.
  EXPECT_EQ(screenCell(5, 16), backgroundCell(5, 16));
  EXPECT_EQ(screenCell(9, 10), backgroundCell(9, 10));
}

TEST_F(BoxTest, FillBlanksTheInnerCellsAndAttrZeroTakesTheTopLeftCells) {
  const std::uint8_t topLeft = backgroundCell(3, 3).attr;
  winDrawBox(3, 3, 3, 4, 0, 2, 0, 1);
  EXPECT_EQ(screenText(4, 3, 4), "\xBA  \xBA");
  // The corner's attribute is 0x6A, while row 4 held 0x7A to 0xAA in these columns, so a colour
  // taken from each cell's own place would fail.
  for (int c = 3; c <= 6; ++c) EXPECT_EQ(screenCell(4, c).attr, topLeft);
}

TEST_F(BoxTest, EveryFrameStyleHasItsEightCharacters) {
  // top-left, top-right, left, right, bottom-left, bottom-right, top, bottom
  const std::array<std::string, kFrameStyles> styles = {
      "        ",
      "\xDA\xBF\xB3\xB3\xC0\xD9\xC4\xC4",
      "\xC9\xBB\xBA\xBA\xC8\xBC\xCD\xCD",
      "\xD6\xB7\xBA\xBA\xD3\xBD\xC4\xC4",
      "\xD5\xB8\xB3\xB3\xD4\xBE\xCD\xCD",
      "\xDB\xDB\xDB\xDB\xDB\xDB\xDF\xDC",
      "\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1",
      "__  ____",
      "\xD6\xBF\xBA\xB3\xC8\xBE\xC4\xCD",
      "\xDA\xB7\xB3\xBA\xD4\xBC\xC4\xCD",
  };
  for (int style = 0; style < kFrameStyles; ++style) {
    // A 3 x 3 box is the smallest with all eight frame positions, each exactly once. Every style
    // is drawn over the one before.
    winDrawBox(2, 2, 3, 3, 0x1F, style, 0, 1);
    const std::string drawn = screenText(2, 2, 1) + screenText(2, 4, 1) + screenText(3, 2, 1) + screenText(3, 4, 1) +
                              screenText(4, 2, 1) + screenText(4, 4, 1) + screenText(2, 3, 1) + screenText(4, 3, 1);
    EXPECT_EQ(drawn, styles[static_cast<std::size_t>(style)]) << "style " << style;
  }
}

// The expected areas are given as plain numbers rather than asked of boxAndShadowAreas, which
// would compare the shape with itself.
struct ShadowCase {
  int type;
  Rect strip;
  Rect below;
  bool halfBlocks;
};

class ShadowTest : public BoxTest, public ::testing::WithParamInterface<ShadowCase> {};

// The box is 5 rows by 8 columns at row 6, column 10.
TEST_P(ShadowTest, ShadesExactlyItsCells) {
  const ShadowCase& s = GetParam();
  const Rect box{6, 10, 5, 8};
  winDrawBox(box.row, box.col, box.height, box.width, 0x1F, 1, s.type, 1);
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      const Cell before = backgroundCell(r, c);
      Cell expected = before;
      if (box.contains(r, c)) {
        // Inside the box only the attribute is tested; taking the cell itself as expected makes
        // the comparison below pass, as the characters belong to the frame tests.
        expected = screenCell(r, c);
        EXPECT_EQ(expected.attr, 0x1F);
      } else if (s.strip.contains(r, c)) {
        expected.attr = 0x07;
      } else if (s.below.contains(r, c)) {
        expected = s.halfBlocks ? Cell{0xDF, static_cast<std::uint8_t>(before.attr & 0xF0)} : Cell{before.ch, 0x07};
      }
      // ASSERT stops at the first wrong cell; EXPECT could print up to 2000 failures for one
      // shifted shadow.
      ASSERT_EQ(screenCell(r, c), expected) << "row " << r << ", column " << c;
    }
  }
}

// Has no cells, for the shadow types that shade nothing.
constexpr Rect kNone{1, 1, 0, 0};
// Types 0 and -1 must leave the surroundings alone, and 9 must shade the same cells as 6.
INSTANTIATE_TEST_SUITE_P(Types, ShadowTest,
                         ::testing::Values(ShadowCase{0, kNone, kNone, false}, ShadowCase{-1, kNone, kNone, false},
                                           ShadowCase{1, {7, 8, 4, 2}, {11, 8, 1, 8}, false},
                                           ShadowCase{2, {7, 18, 4, 2}, {11, 12, 1, 8}, false},
                                           ShadowCase{3, {7, 9, 4, 1}, {11, 9, 1, 8}, false},
                                           ShadowCase{4, {7, 18, 4, 1}, {11, 11, 1, 8}, false},
                                           ShadowCase{5, {7, 9, 4, 1}, {11, 9, 1, 8}, true},
                                           ShadowCase{6, {7, 18, 4, 1}, {11, 11, 1, 8}, true},
                                           ShadowCase{9, {7, 18, 4, 1}, {11, 11, 1, 8}, true}));

TEST_F(BoxTest, ABoxAtTheScreensEdgeDrawsOnlyWhatIsOnTheScreen) {
  // The box would reach row 27 and column 83, but only rows 24 and 25, columns 78 to 80, are on
  // the screen. Its shadow strip starts at row 25, column 76, and is still drawn. The check of
  // cell (1, 1) catches a write past the end that lands at the start.
  winDrawBox(24, 78, 4, 6, 0x1F, 1, 1, 1);
  EXPECT_EQ(screenText(24, 78, 3), "\xDA\xC4\xC4");
  EXPECT_EQ(screenCell(25, 76).attr, 0x07);
  EXPECT_EQ(screenText(25, 78, 3), "\xB3  ");
  EXPECT_EQ(screenCell(1, 1), backgroundCell(1, 1));
}

}  // namespace
}  // namespace dos
